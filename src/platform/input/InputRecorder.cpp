#include "platform/input/InputRecorder.h"

#include "platform/input/InputSetupError.h"

#include <fmt/format.h>

#include <fstream>
#include <iterator>
#include <ostream>

namespace quillmere::platform {

namespace {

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
    if (!file->is_open()) throw InputSetupError("cannot write input recording " + path);
    out_ = std::move(file);
    WriteHeader();
}

InputRecorder::InputRecorder(std::unique_ptr<std::ostream> out) : out_(std::move(out)) { WriteHeader(); }

InputRecorder::~InputRecorder() { Flush(); }

void InputRecorder::WriteHeader() { *out_ << "# quillmere input recording 1: frame device/control value\n"; }

void InputRecorder::Record(std::uint64_t frame, DeviceControl control, glm::vec2 value) {
    // A stack buffer, so recording does not allocate per event.
    fmt::memory_buffer line;
    FormatTo(std::back_inserter(line), frame, control, value);
    line.push_back('\n');
    out_->write(line.data(), static_cast<std::streamsize>(line.size()));
    dirty_ = true;
}

void InputRecorder::BeginFrame(std::uint64_t) {
    if (dirty_) Flush();
}

void InputRecorder::Flush() {
    out_->flush();
    dirty_ = false;
}

std::string InputRecorder::FormatLine(std::uint64_t frame, DeviceControl control, glm::vec2 value) {
    std::string line;
    FormatTo(std::back_inserter(line), frame, control, value);
    return line;
}

} // namespace quillmere::platform
