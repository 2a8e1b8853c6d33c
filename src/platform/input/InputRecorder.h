#pragma once

#include "platform/input/DeviceControl.h"

#include <fmt/format.h>
#include <glm/vec2.hpp>

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>

namespace quillmere::platform {

/// Writes every value queued on the input system as one text line per event:
/// "frame device/control value", e.g. "12 Keyboard/w 1",
/// "40 Gamepad/leftStick 0.5,-0.25", "3 Mouse/position 640,360". Floats are
/// written in their shortest exact form, so a replay reproduces them bit for
/// bit. The file starts with a "#" line naming the format and its version.
///
/// What else a run depends on goes in as lines of the "Game" pseudo-device,
/// so that a run played in a window replays exactly: "0 Game/seed 42" (the
/// random stream's seed), "N Game/frameTime 0.0173" (the wall time frame N
/// was given) and "N Game/focus 0" (the window lost or got back the focus).
class InputRecorder final {
public:
    /// Opens (truncates) the file; throws InputSetupError when it cannot.
    explicit InputRecorder(const std::string& path);
    /// Writes to a stream the recorder owns (tests use a string stream).
    explicit InputRecorder(std::unique_ptr<std::ostream> out);
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    void Record(std::uint64_t frame, DeviceControl control, glm::vec2 value);
    void RecordSeed(std::uint32_t seed);
    /// "0 Game/firstLaunch 1": the run offered its first-launch screens.
    void RecordFirstLaunch(bool offered);
    void RecordFrameTime(std::uint64_t frame, double seconds);
    void RecordFocus(std::uint64_t frame, bool focused);
    /// Called as each frame begins; pushes the previous frame's lines out, so
    /// a crash loses at most the frame in progress.
    void BeginFrame(std::uint64_t frame);
    void Flush();
    std::ostream& stream() { return *out_; }

    /// One line, without its newline.
    static std::string FormatLine(std::uint64_t frame, DeviceControl control, glm::vec2 value);

private:
    void WriteHeader();
    void WriteLine(const fmt::memory_buffer& line);

    std::unique_ptr<std::ostream> out_;
    bool dirty_ = false;
};

} // namespace quillmere::platform
