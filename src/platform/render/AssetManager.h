#pragma once

#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace quillmere::platform {

/// Loads pictures from the assets folder once and keeps them for the process.
///
/// "sprites/player" is assets/sprites/player.png, with an optional sidecar
/// assets/sprites/player.json:
///   { "frameWidth": 16, "frameHeight": 16, "frames": 4,
///     "pixelsPerUnit": 16, "pivot": [0.5, 0.5] }
/// A sheet's frame k (left to right, then top to bottom) is "sprites/player#k";
/// the plain name is frame 0 of a sheet, or the whole picture without sidecar.
class AssetManager final {
public:
    static AssetManager& Instance();

    /// Default: QUILLMERE_SOURCE_DIR "/assets". Forgets what was loaded from
    /// the previous root.
    void SetRoot(std::string assetsDir);
    const std::string& root() const { return root_; }

    /// Missing or unreadable -> nullptr, logged once per name.
    std::shared_ptr<const Sprite> GetSprite(const std::string& name);
    /// Every frame of a sheet in order (one frame without a sidecar); empty when missing.
    std::vector<std::shared_ptr<const Sprite>> GetFrames(const std::string& sheetName);
    /// The picture "name" (without ".png"), loaded once; nullptr when missing.
    std::shared_ptr<Texture> GetTexture(const std::string& name);

    /// Registers a sprite made in code (tests, generated pictures) under its name.
    void AddSprite(std::shared_ptr<const Sprite> sprite);
    /// Drops everything loaded (tests).
    void Clear();

    /// Pictures are read when first drawn; on, each is read when loaded, so
    /// that a broken file is found (and reported missing) at once: the
    /// content check wants that.
    void SetDecodeOnLoad(bool now) { decodeOnLoad_ = now; }

private:
    AssetManager();

    struct Sheet {
        std::vector<std::shared_ptr<const Sprite>> frames;
    };

    const Sheet* LoadSheet(const std::string& sheetName);
    void ReportMissing(const std::string& name, const std::string& why);

    std::string root_;
    std::map<std::string, std::shared_ptr<Texture>> textures_;
    std::map<std::string, Sheet> sheets_;
    std::map<std::string, std::shared_ptr<const Sprite>> extra_;
    std::set<std::string> missing_;
    bool decodeOnLoad_ = false;
};

} // namespace quillmere::platform
