#pragma once

#include "platform/content/LoadContext.h"
#include "platform/content/References.h"

#include <glm/vec2.hpp>

#include <memory>
#include <string>
#include <vector>

namespace quillmere::platform {

/// A short film as a sequence of pictures shown at a fixed rate.
///
/// "intro/intro" is assets/intro/intro.json:
///   {"fps": 12, "width": 160, "height": 90, "loop": false,
///    "files": ["frame_000.png", "frame_001.png", ...]}
/// "files" are next to the JSON file; "frames" may list picture names from
/// the assets root instead ("intro/frame_000"). "width", "height" and "loop"
/// are optional ("loop" is what a player of the clip uses unless told).
/// Extra members (such as "audio") are kept for other readers and ignored here.
class VideoClip final {
public:
    /// Reads and caches a clip under the AssetManager's root. Missing or
    /// malformed: null, logged once per name.
    static std::shared_ptr<const VideoClip> Load(const std::string& name);
    /// A clip made in code (tests, generated films).
    static std::shared_ptr<const VideoClip> FromFrames(std::string name, std::vector<std::string> frames, float fps);
    /// Forgets the cached clips (tests that change the assets root).
    static void ClearCache();

    const std::string& name() const { return name_; }
    float fps() const { return fps_; }
    std::size_t frameCount() const { return frames_.size(); }
    /// Seconds: frameCount / fps.
    double length() const { return static_cast<double>(frames_.size()) / fps_; }
    bool loop() const { return loop_; }
    /// Picture size in pixels as declared (0 when not given).
    glm::ivec2 size() const { return size_; }
    /// The picture name of frame i (for AssetManager::GetTexture).
    const std::string& frame(std::size_t index) const { return frames_[index]; }
    /// The frame shown t seconds after the start (the last one past the end).
    std::size_t FrameAt(double seconds) const;

private:
    VideoClip() = default;
    static std::shared_ptr<const VideoClip> Read(const std::string& name, std::string& why);

    std::string name_;
    std::vector<std::string> frames_;
    float fps_ = 12.0f;
    bool loop_ = false;
    glm::ivec2 size_{0, 0};
};

/// Clips named in content ("clip": "intro/intro") are read through VideoClip::Load.
template <>
struct AssetTraits<VideoClip> {
    static std::shared_ptr<const VideoClip> Load(const std::string& name, LoadContext& ctx);
};

} // namespace quillmere::platform
