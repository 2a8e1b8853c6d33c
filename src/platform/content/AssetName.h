#pragma once

#include <compare>
#include <ostream>
#include <string>
#include <string_view>

namespace quillmere::platform {

/// The name an asset is configured by ("sprites/player#3"). A house copies
/// the same few hundred names into a hundred thousand components, so each
/// distinct name is kept once for the life of the process and shared:
/// copying one copies a pointer. Reads like a const std::string.
class AssetName {
public:
    AssetName() = default;
    AssetName(const std::string& text) : text_(Keep(text)) {}
    AssetName(std::string_view text) : text_(Keep(text)) {}
    AssetName(const char* text) : text_(Keep(std::string_view(text))) {}

    AssetName& operator=(const std::string& text) {
        if (*text_ != text) text_ = Keep(text);
        return *this;
    }
    AssetName& operator=(const char* text) {
        if (*text_ != text) text_ = Keep(std::string_view(text));
        return *this;
    }

    const std::string& str() const { return *text_; }
    operator const std::string&() const { return *text_; }
    operator std::string_view() const { return *text_; }
    bool empty() const { return text_->empty(); }
    std::size_t size() const { return text_->size(); }
    const char* c_str() const { return text_->c_str(); }

    // Equal names are the same kept string.
    friend bool operator==(const AssetName& a, const AssetName& b) { return a.text_ == b.text_; }
    friend bool operator==(const AssetName& a, const std::string& b) { return *a.text_ == b; }
    friend bool operator==(const AssetName& a, std::string_view b) { return *a.text_ == b; }
    friend bool operator==(const AssetName& a, const char* b) { return *a.text_ == b; }
    friend auto operator<=>(const AssetName& a, const AssetName& b) { return *a.text_ <=> *b.text_; }

    friend std::string operator+(const std::string& a, const AssetName& b) { return a + *b.text_; }
    friend std::string operator+(const char* a, const AssetName& b) { return a + *b.text_; }
    friend std::string operator+(const AssetName& a, const std::string& b) { return *a.text_ + b; }
    friend std::string operator+(const AssetName& a, const char* b) { return *a.text_ + b; }
    friend std::ostream& operator<<(std::ostream& out, const AssetName& name) { return out << *name.text_; }

private:
    /// The one kept copy of text (thread-safe; kept until the process ends).
    static const std::string* Keep(std::string_view text);
    static const std::string kEmpty;

    const std::string* text_ = &kEmpty;
};

} // namespace quillmere::platform
