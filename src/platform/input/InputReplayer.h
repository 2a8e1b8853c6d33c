#pragma once

#include "platform/input/DeviceControl.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string_view>
#include <iosfwd>
#include <string>
#include <vector>

namespace quillmere::platform {

class InputSystem;

/// Plays back a recording made by InputRecorder: each event is queued on the
/// input system on its frame. The whole file is read and checked up front.
/// The "Game" lines are kept apart: the seed, each frame's wall time and the
/// focus changes, which the application applies.
class InputReplayer final {
public:
    struct Event final {
        std::uint64_t frame;
        DeviceControl control;
        glm::vec2 value;
    };

    /// Reads the file. Lines are "frame device/control value"; blank lines and
    /// "#" comments are skipped. Throws InputSetupError naming the file and
    /// line for an unreadable file, a malformed line, an unknown control, a
    /// value of the wrong shape, or frames going backwards.
    explicit InputReplayer(const std::string& path);
    /// Reads from a stream; `name` stands for the file in messages.
    InputReplayer(std::istream& in, const std::string& name);

    /// Queues, in file order, every event of frames up to and including
    /// `frame` not queued yet (a skipped frame's events are not lost).
    /// Returns how many were queued.
    std::size_t FeedFrame(std::uint64_t frame);
    std::size_t FeedFrame(std::uint64_t frame, InputSystem& system);
    /// The recorded seed of the random stream, if the file has one.
    std::optional<std::uint32_t> seed() const { return seed_; }
    /// Whether the recorded run offered its first-launch screens, if the file says.
    std::optional<bool> firstLaunch() const { return firstLaunch_; }
    /// The wall time recorded for a frame, if any (a headless recording has none).
    std::optional<double> FrameTime(std::uint64_t frame) const;
    /// Called, in FeedFrame, with each recorded focus change that is due.
    std::function<void(bool focused)> onFocus;

    /// All events have been queued.
    bool finished() const { return next_ >= events_.size(); }
    const std::vector<Event>& events() const { return events_; }

private:
    struct FocusChange final {
        std::uint64_t frame;
        bool focused;
    };

    void Read(std::istream& in, const std::string& name);
    /// A "Game/..." line; returns an error text, or empty when it was read.
    std::string ReadGameLine(std::uint64_t frame, std::string_view control, std::string_view value);

    std::vector<Event> events_;
    std::size_t next_ = 0;
    std::optional<std::uint32_t> seed_;
    std::optional<bool> firstLaunch_;
    std::map<std::uint64_t, double> frameTimes_;
    std::vector<FocusChange> focusChanges_;
    std::size_t nextFocus_ = 0;
};

} // namespace quillmere::platform
