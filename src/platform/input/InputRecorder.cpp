/*
 * Writes input events and game facts as text lines of frame, source and value, after one header
 * line. Each Record call formats its line in a local buffer and sends it through WriteLine, which
 * marks the stream dirty. BeginFrame then flushes at most once per frame, and the destructor
 * flushes what is left.
 */
#include "platform/input/InputRecorder.h"

#include "platform/input/InputSetupError.h"

#include <fmt/format.h>

#include <fstream>
#include <iterator>
#include <ostream>

namespace quillmere::platform {

namespace {

// Shared by Record and FormatLine, so both give the same text for the same event. A vector of
// (0.5, -0.25) ends the line as "0.5,-0.25", while other controls write x alone.
template <typename Out>
void FormatTo(Out out, std::uint64_t frame, DeviceControl control, glm::vec2 value) {
    if (control.isVector()) {
        fmt::format_to(out, "{} {}/{} {},{}", frame, DeviceKindName(control.device()), control.name(), value.x, value.y);
    } else {
        fmt::format_to(out, "{} {}/{} {}", frame, DeviceKindName(control.device()), control.name(), value.x);
    }
}

} // namespace

InputRecorder::InputRecorder(const std::string& path) {
    auto file = std::make_unique<std::ofstream>(path, std::ios::out | std::ios::trunc);
    // Checked before the header is written, so a path that cannot be opened fails at construction.
    if (!file->is_open()) throw InputSetupError("cannot write input recording " + path);
    out_ = std::move(file);
    WriteHeader();
}

// Takes ownership of the stream, which must not be null because the header is written to it
// immediately.
InputRecorder::InputRecorder(std::unique_ptr<std::ostream> out) : out_(std::move(out)) { WriteHeader(); }

InputRecorder::~InputRecorder() { Flush(); }

void InputRecorder::WriteHeader() { *out_ << "# quillmere input recording 1: frame device/control value\n"; }

void InputRecorder::Record(std::uint64_t frame, DeviceControl control, glm::vec2 value) {
    // A stack buffer, so recording does not allocate per event.
    fmt::memory_buffer line;
    FormatTo(std::back_inserter(line), frame, control, value);
    WriteLine(line);
}

// Seed and first-launch lines carry a fixed frame number of 0, as they describe the whole run.
void InputRecorder::RecordSeed(std::uint32_t seed) {
    fmt::memory_buffer line;
    fmt::format_to(std::back_inserter(line), "0 Game/seed {}", seed);
    WriteLine(line);
}

void InputRecorder::RecordFirstLaunch(bool offered) {
    fmt::memory_buffer line;
    fmt::format_to(std::back_inserter(line), "0 Game/firstLaunch {}", offered ? 1 : 0);
    WriteLine(line);
}

void InputRecorder::RecordFrameTime(std::uint64_t frame, double seconds) {
    fmt::memory_buffer line;
    // The shortest form that reads back to the same double.
    fmt::format_to(std::back_inserter(line), "{} Game/frameTime {}", frame, seconds);
    WriteLine(line);
}

void InputRecorder::RecordFocus(std::uint64_t frame, bool focused) {
    fmt::memory_buffer line;
    fmt::format_to(std::back_inserter(line), "{} Game/focus {}", frame, focused ? 1 : 0);
    WriteLine(line);
}

// The buffer has no terminating zero, so its length is passed explicitly. The newline is added
// here, and the formatters leave it out.
void InputRecorder::WriteLine(const fmt::memory_buffer& line) {
    out_->write(line.data(), static_cast<std::streamsize>(line.size()));
    out_->put('\n');
    dirty_ = true;
}

// Called at the start of a frame, this pushes out the lines written since the last flush. Frames
// without new lines cost no flush, and the frame number is not needed.
void InputRecorder::BeginFrame(std::uint64_t) {
    if (dirty_) Flush();
}

void InputRecorder::Flush() {
    out_->flush();
    dirty_ = false;
}

// Returns the line without its newline and leaves the recording untouched.
std::string InputRecorder::FormatLine(std::uint64_t frame, DeviceControl control, glm::vec2 value) {
    std::string line;
    FormatTo(std::back_inserter(line), frame, control, value);
    return line;
}

} // namespace quillmere::platform
