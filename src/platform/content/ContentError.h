#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace quillmere::platform {

/// Content that cannot be read: names the file, the object (path in the file),
/// the component type and the field, as far as they are known.
class ContentError final : public std::runtime_error {
public:
    ContentError(std::string file, std::string object, std::string component, std::string field, std::string message);

    const std::string& file() const { return file_; }
    const std::string& object() const { return object_; }
    const std::string& component() const { return component_; }
    const std::string& field() const { return field_; }
    const std::string& message() const { return message_; }

    /// Further problems of the same file (a reader goes on past what it can),
    /// each a text like what().
    const std::vector<std::string>& more() const { return more_; }
    ContentError WithMore(std::vector<std::string> more) const;
    /// This problem and the further ones, one text each.
    std::vector<std::string> All() const;

    static std::string Format(const std::string& file, const std::string& object, const std::string& component,
                              const std::string& field, const std::string& message);

private:
    std::string file_, object_, component_, field_, message_;
    std::vector<std::string> more_;
};

} // namespace quillmere::platform
