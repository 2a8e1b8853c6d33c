/*
 * Turns a JSON description into a list of picture names with a frame rate, and maps playing time
 * to a frame index. Load answers from a process-wide cache and calls Read on a miss; Read passes
 * its reason for failing back as text for Load to log. FromFrames goes through neither the cache
 * nor Read's checks. The cache and the set of reported names have no lock, so calls that use them
 * must not overlap on different threads.
 */
#include "platform/anim/VideoClip.h"

#include "platform/Log.h"
#include "platform/render/AssetManager.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

namespace quillmere::platform {

namespace {

namespace fs = std::filesystem;

/// Names stay below the assets root: no absolute paths, no "..".
bool IsSafeName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos) return false;
    // Whole parts are compared, so "a..b" passes while "a/../b" is refused.
    for (const auto& part : fs::path(name)) {
        if (part == "..") return false;
    }
    return true;
}

std::string WithoutPng(std::string name) {
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0) name.resize(name.size() - 4);
    return name;
}

std::map<std::string, std::shared_ptr<const VideoClip>>& Cache() {
    static std::map<std::string, std::shared_ptr<const VideoClip>> cache;
    return cache;
}

std::set<std::string>& Reported() {
    static std::set<std::string> reported;
    return reported;
}

} // namespace

std::shared_ptr<const VideoClip> VideoClip::Load(const std::string& name) {
    auto& cache = Cache();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    std::string why;
    std::shared_ptr<const VideoClip> clip = Read(name, why);
    if (!clip) {
        // Failures are not cached: each later Load tries the file again, but only the first
        // failure is logged.
        if (Reported().insert(name).second) Log::Error("Video clip \"" + name + "\": " + why);
        return nullptr;
    }
    cache[name] = clip;
    return clip;
}

std::shared_ptr<const VideoClip> VideoClip::Read(const std::string& name, std::string& why) {
    if (!IsSafeName(name)) {
        why = "not a name under the assets folder";
        return nullptr;
    }
    const fs::path file = fs::path(AssetManager::Instance().root()) / (name + ".json");
    std::ifstream in(file);
    if (!in) {
        why = "cannot open " + file.string();
        return nullptr;
    }
    // The constructor is private, so std::make_shared could not reach it.
    auto clip = std::shared_ptr<VideoClip>(new VideoClip());
    clip->name_ = name;
    try {
        const nlohmann::json j = nlohmann::json::parse(in);
        clip->fps_ = j.value("fps", 12.0f);
        clip->loop_ = j.value("loop", false);
        clip->size_ = {j.value("width", 0), j.value("height", 0)};
        // For "intro/intro" the folder is "intro", so "frame_000.png" becomes "intro/frame_000". A
        // clip at the root has no folder and gets no leading slash, which IsSafeName would refuse.
        const std::string folder = fs::path(name).parent_path().generic_string();
        // "frames" is a count in some files; only a list names pictures.
        if (j.contains("files") && j["files"].is_array()) {
            for (const auto& f : j["files"])
                clip->frames_.push_back(WithoutPng((folder.empty() ? "" : folder + "/") + f.get<std::string>()));
        } else if (j.contains("frames") && j["frames"].is_array()) {
            for (const auto& f : j["frames"]) clip->frames_.push_back(WithoutPng(f.get<std::string>()));
        }
    } catch (const std::exception& e) {
        why = std::string("malformed ") + file.string() + ": " + e.what();
        return nullptr;
    }
    // The negated test also refuses NaN, which a plain fps <= 0 would let through.
    if (!(clip->fps_ > 0.0f) || !std::isfinite(clip->fps_)) {
        why = "fps must be above 0";
        return nullptr;
    }
    if (clip->frames_.empty()) {
        why = "no frames listed (\"files\" or \"frames\")";
        return nullptr;
    }
    for (const std::string& frame : clip->frames_) {
        if (!IsSafeName(frame)) {
            why = "frame \"" + frame + "\" is not a name under the assets folder";
            return nullptr;
        }
    }
    return clip;
}

std::shared_ptr<const VideoClip> VideoClip::FromFrames(std::string name, std::vector<std::string> frames, float fps) {
    auto clip = std::shared_ptr<VideoClip>(new VideoClip());
    clip->name_ = std::move(name);
    clip->frames_ = std::move(frames);
    // Unlike Read, an fps that is not above 0 is replaced by 12 instead of refused.
    clip->fps_ = fps > 0.0f ? fps : 12.0f;
    return clip;
}

// Clips still held elsewhere stay alive; names that failed before will be logged again.
void VideoClip::ClearCache() {
    Cache().clear();
    Reported().clear();
}

std::size_t VideoClip::FrameAt(double seconds) const {
    if (frames_.empty() || !(seconds > 0.0)) return 0;
    const double index = std::floor(seconds * fps_);
    // Clamps before the cast, since converting an out-of-range double is undefined. With 24 frames
    // at 12 fps, 1.5 s gives frame 18, and 2 s gives 24, held at 23.
    if (index >= static_cast<double>(frames_.size())) return frames_.size() - 1;
    return static_cast<std::size_t>(index);
}

std::shared_ptr<const VideoClip> AssetTraits<VideoClip>::Load(const std::string& name, LoadContext&) {
    return VideoClip::Load(name);
}

} // namespace quillmere::platform
