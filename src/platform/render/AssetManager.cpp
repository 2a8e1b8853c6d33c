/*
 * Turns picture names into shared textures and sprites, reading files below the root folder on
 * first use and keeping the results in maps. A sprite request looks among the sprites added by
 * code first, then splits off the frame number and loads the whole sheet, which fetches its
 * texture and cuts it up by an optional JSON sidecar. Failures give null or an empty list, and a
 * set of missing names keeps the same warning from being logged again.
 */
#include "platform/render/AssetManager.h"

#include "platform/Log.h"

#include <SDL_image.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>

namespace quillmere::platform {
namespace {

#ifndef QUILLMERE_SOURCE_DIR
// Must be a string literal, because the constructor joins it to "/assets" at compile time. The
// fallback makes the root relative to the working directory.
#define QUILLMERE_SOURCE_DIR "."
#endif

/// Asset names are relative paths below the root; anything that climbs out
/// of it or is absolute is refused.
bool IsSafeName(const std::string& name) {
    // Backslashes are refused because they separate folders on Windows but are ordinary characters
    // elsewhere.
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos) return false;
    for (const auto& part : std::filesystem::path(name)) {
        // Only a whole part counts: a/../b is refused, a..b passes.
        if (part == "..") return false;
    }
    return true;
}

/// "sprites/player#3" -> ("sprites/player", 3); no '#' -> frame -1 (whole or first).
std::pair<std::string, int> SplitFrame(const std::string& name) {
    // The last # counts, so "a#b#3" is frame 3 of "a#b".
    const auto hash = name.rfind('#');
    if (hash == std::string::npos) return {name, -1};
    int frame = -1;
    const char* first = name.data() + hash + 1;
    const char* last = name.data() + name.size();
    auto [ptr, ec] = std::from_chars(first, last, frame);
    // Refuses an empty number, an overflowing one, trailing characters as in "3x", and a minus
    // sign, which from_chars accepts. The -2 keeps a bad number apart from -1, no number at all.
    if (ec != std::errc() || ptr != last || frame < 0) return {name, -2};
    return {name.substr(0, hash), frame};
}

// A zero size or count means not given: LoadSheet then takes the whole picture's width or height,
// and as many frames as fit.
struct SheetLayout {
    int frameWidth = 0;
    int frameHeight = 0;
    int frames = 0;
    float pixelsPerUnit = 16.0f;
    glm::vec2 pivot{0.5f, 0.5f};
};

/// Reads the sidecar; false (with the reason) when it is present but broken.
bool ReadLayout(const std::filesystem::path& path, SheetLayout& layout, std::string& why) {
    std::ifstream in(path);
    // The sidecar is optional, so a file that cannot be opened leaves the defaults and counts as
    // success.
    if (!in) return true;
    try {
        const auto j = nlohmann::json::parse(in);
        // A missing key gives the default, but a value of the wrong type throws and ends in the
        // catch below, as bad JSON does.
        layout.frameWidth = j.value("frameWidth", 0);
        layout.frameHeight = j.value("frameHeight", 0);
        layout.frames = j.value("frames", 0);
        layout.pixelsPerUnit = j.value("pixelsPerUnit", 16.0f);
        if (j.contains("pivot")) {
            const auto& p = j.at("pivot");
            // An array of another length is ignored and the centre pivot stays.
            if (p.is_array() && p.size() == 2) layout.pivot = {p[0].get<float>(), p[1].get<float>()};
            else if (p.is_object()) layout.pivot = {p.value("x", 0.5f), p.value("y", 0.5f)};
        }
    } catch (const std::exception& e) {
        why = std::string("broken sidecar ") + path.string() + ": " + e.what();
        return false;
    }
    if (layout.pixelsPerUnit <= 0.0f) layout.pixelsPerUnit = 16.0f;
    return true;
}

} // namespace

AssetManager& AssetManager::Instance() {
    static AssetManager instance;
    return instance;
}

AssetManager::AssetManager() : root_(QUILLMERE_SOURCE_DIR "/assets") {}

void AssetManager::SetRoot(std::string assetsDir) {
    root_ = std::move(assetsDir);
    // Everything cached came from the old root. Sprites added by code go too and must be added
    // again.
    Clear();
}

void AssetManager::Clear() {
    // Textures and sprites still held by callers live on through their shared pointers; a Sheet
    // pointer from LoadSheet does not.
    textures_.clear();
    sheets_.clear();
    extra_.clear();
    missing_.clear();
}

void AssetManager::ReportMissing(const std::string& name, const std::string& why) {
    // The insert succeeds only the first time, so a name is logged once until Clear or AddSprite
    // removes it from the set.
    if (missing_.insert(name).second) Log::Warning("Missing picture \"" + name + "\": " + why);
}

std::shared_ptr<Texture> AssetManager::GetTexture(const std::string& name) {
    // Only successes are stored, so a missing texture is looked for on disk again at the next
    // request.
    if (auto it = textures_.find(name); it != textures_.end()) return it->second;
    if (!IsSafeName(name)) {
        ReportMissing(name, "not a name below the assets folder");
        return nullptr;
    }
    const auto path = std::filesystem::path(root_) / (name + ".png");
    std::error_code error; // a name too long for the file system is just missing
    if (!std::filesystem::is_regular_file(path, error)) {
        ReportMissing(name, "no file " + path.string());
        return nullptr;
    }
    // A PNG is read when first drawn, unless every picture must be proven now.
    std::shared_ptr<Texture> texture = Texture::FromPngFile(path.string(), name);
    // Decoding now makes a damaged file fail here instead of at its first drawing.
    if (texture && decodeOnLoad_ && !texture->Decode()) {
        ReportMissing(name, "cannot read " + path.string());
        return nullptr;
    }
    // SDL_image is the second try, for a file that gave no texture above.
    if (!texture) texture = Texture::FromSurface(IMG_Load(path.string().c_str()), name);
    if (!texture) {
        ReportMissing(name, std::string("cannot read ") + path.string() + ": " + IMG_GetError());
        return nullptr;
    }
    textures_[name] = texture;
    return texture;
}

const AssetManager::Sheet* AssetManager::LoadSheet(const std::string& sheetName) {
    if (auto it = sheets_.find(sheetName); it != sheets_.end()) return &it->second;
    // A sheet that failed is not tried again while its name is in the missing set, which spares
    // the disk when it is asked for often.
    if (missing_.count(sheetName)) return nullptr;
    auto texture = GetTexture(sheetName);
    if (!texture) return nullptr;

    SheetLayout layout;
    std::string why;
    if (!ReadLayout(std::filesystem::path(root_) / (sheetName + ".json"), layout, why)) {
        ReportMissing(sheetName, why);
        return nullptr;
    }
    const int w = texture->width();
    const int h = texture->height();
    // A frame is never larger than the picture, so at least one column and one row fit.
    const int fw = layout.frameWidth > 0 ? std::min(layout.frameWidth, w) : w;
    const int fh = layout.frameHeight > 0 ? std::min(layout.frameHeight, h) : h;
    // A 64x32 picture with 16x16 frames has 4 columns and room for 8 frames; a sidecar asking for
    // 6 gets 6, one asking for 20 gets 8. Leftover pixels at the right and bottom edges are not
    // used.
    const int columns = std::max(1, w / fw);
    const int capacity = columns * std::max(1, h / fh);
    const int count = layout.frames > 0 ? std::min(layout.frames, capacity) : capacity;

    Sheet sheet;
    for (int k = 0; k < count; ++k) {
        auto sprite = std::make_shared<Sprite>();
        // A lone frame carries the plain sheet name, without "#0".
        sprite->name = count == 1 ? sheetName : sheetName + "#" + std::to_string(k);
        sprite->texture = texture;
        // Frames run left to right, then down: with 4 columns of 16x16, frame 5 is at x 16, y 16.
        sprite->rect = SDL_Rect{(k % columns) * fw, (k / columns) * fh, fw, fh};
        sprite->pivot = layout.pivot;
        sprite->pixelsPerUnit = layout.pixelsPerUnit;
        sheet.frames.push_back(std::move(sprite));
    }
    // The pointer leads into the cache, so it must not be kept across Clear.
    return &(sheets_[sheetName] = std::move(sheet));
}

std::shared_ptr<const Sprite> AssetManager::GetSprite(const std::string& name) {
    // Added sprites are matched by the full name, frame number included, and win over files.
    if (auto it = extra_.find(name); it != extra_.end()) return it->second;
    const auto [sheetName, frame] = SplitFrame(name);
    if (frame == -2) {
        ReportMissing(name, "bad frame number");
        return nullptr;
    }
    const Sheet* sheet = LoadSheet(sheetName);
    if (!sheet || sheet->frames.empty()) return nullptr;
    // A name without a number means the first frame.
    const int index = frame < 0 ? 0 : frame;
    if (index >= static_cast<int>(sheet->frames.size())) {
        ReportMissing(name, "the sheet has " + std::to_string(sheet->frames.size()) + " frames");
        return nullptr;
    }
    return sheet->frames[static_cast<std::size_t>(index)];
}

std::vector<std::shared_ptr<const Sprite>> AssetManager::GetFrames(const std::string& sheetName) {
    // An added sprite stands for a sheet of one frame.
    if (auto it = extra_.find(sheetName); it != extra_.end()) return {it->second};
    const Sheet* sheet = LoadSheet(sheetName);
    if (!sheet) return {};
    return sheet->frames;
}

void AssetManager::AddSprite(std::shared_ptr<const Sprite> sprite) {
    if (!sprite) return;
    // Lets a later failure under this name be logged again.
    missing_.erase(sprite->name);
    // Replaces an earlier sprite of the same name. The name is read before the pointer is moved
    // from.
    extra_[sprite->name] = std::move(sprite);
}

} // namespace quillmere::platform
