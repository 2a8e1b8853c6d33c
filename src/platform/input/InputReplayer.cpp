/*
 * Parses a recording into memory, then hands it out frame by frame. Both constructors end in Read,
 * which splits each line into tokens, passes "Game/" lines to ReadGameLine and puts device values
 * through ParseValue and ClampToDevice into events_. FeedFrame then walks events_ and
 * focusChanges_ with two cursors that only move forward; that works because Read refuses frames
 * that go backwards. Seed, first launch and frame times are not fed: the caller asks for them.
 */
#include "platform/input/InputReplayer.h"

#include "platform/input/InputSetupError.h"
#include "platform/input/InputSystem.h"

#include <glm/common.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <istream>

namespace quillmere::platform {

namespace {

// '\r' counts as space because std::getline strips only '\n'; a file with CRLF line ends then
// parses like any other.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

/// Splits off the next whitespace-separated token.
std::string_view NextToken(std::string_view& text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    std::size_t end = 0;
    while (end < text.size() && !IsSpace(text[end])) ++end;
    // Empty when only whitespace was left, which Read takes as the end of the line.
    const std::string_view token = text.substr(0, end);
    text.remove_prefix(end);
    return token;
}

// The whole text must be one number: "1.5x" stops before the x and fails. std::from_chars also
// accepts "inf" and "nan", hence the isfinite test. `value` may have been written even when this
// returns false.
bool ParseFloat(std::string_view text, float& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

// The shape must fit the control: "0.5" fails for a stick and "0.5,1" for a button. "1,2,3" fails
// too, as the part after the first comma, "2,3", is not one number.
bool ParseValue(std::string_view text, DeviceControl control, glm::vec2& value) {
    const auto comma = text.find(',');
    if (!control.isVector()) {
        value.y = 0.0f;
        return comma == std::string_view::npos && ParseFloat(text, value.x);
    }
    return comma != std::string_view::npos && ParseFloat(text.substr(0, comma), value.x) &&
           ParseFloat(text.substr(comma + 1), value.y);
}

constexpr std::string_view kGameDevice = "Game/";

/// A bad line as an error shows it: at most 80 bytes, with control and other
/// unprintable bytes written as \xNN, so a damaged file cannot flood the log
/// or send escape sequences to the terminal.
std::string Shown(std::string_view line) {
    constexpr std::size_t kShown = 80;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    // Unsigned, so that bytes from 0x80 up stay positive and the shift below yields an index of
    // 0..15 into kHex. Byte 0x1b, for example, gives digits 1 and 11, shown as \x1b.
    for (unsigned char c : line.substr(0, kShown)) {
        // The backslash is escaped as well, so a literal "\x1b" in the file cannot be mistaken for
        // an escaped byte.
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            text += static_cast<char>(c);
        } else {
            text += "\\x";
            text += kHex[c >> 4];
            text += kHex[c & 15];
        }
    }
    // Counts bytes of the line, not of the longer escaped text: a 200-byte line ends in "... (120
    // more bytes)".
    if (line.size() > kShown) text += "... (" + std::to_string(line.size() - kShown) + " more bytes)";
    return text;
}

/// Keeps a replayed value inside what the device itself could report: a stick
/// or d-pad inside the unit circle, a button or axis within -1..1, a pointer
/// within a (generous) screen. A hand-edited "1e38,1e38" would otherwise walk
/// the player to infinity.
glm::vec2 ClampToDevice(DeviceControl control, glm::vec2 value) {
    constexpr float kMaxPointer = 100000.0f;
    if (!control.isVector()) return {std::clamp(value.x, -1.0f, 1.0f), 0.0f};
    if (control.device() == DeviceKind::Mouse) return glm::clamp(value, glm::vec2(-kMaxPointer), glm::vec2(kMaxPointer));
    // hypot does not overflow on the way as squaring would: "1e38,1e38" has length about 1.41e38,
    // and the division gives about (0.707, 0.707).
    const float length = std::hypot(value.x, value.y);
    if (!(length > 1.0f)) return value;
    value /= length;
    // Rounding can leave the quotient a hair outside the circle; pull it in,
    // so that a clamped value clamps to itself and a recording made while
    // replaying replays the same values.
    while (std::hypot(value.x, value.y) > 1.0f) {
        value.x = std::nextafter(value.x, 0.0f);
        value.y = std::nextafter(value.y, 0.0f);
    }
    return value;
}

} // namespace

InputReplayer::InputReplayer(const std::string& path) {
    std::ifstream file(path);
    if (!file.is_open()) throw InputSetupError("cannot read input recording " + path);
    Read(file, path);
}

InputReplayer::InputReplayer(std::istream& in, const std::string& name) { Read(in, name); }

void InputReplayer::Read(std::istream& in, const std::string& name) {
    std::string line;
    std::size_t number = 0;
    std::uint64_t lastFrame = 0;
    while (std::getline(in, line)) {
        // Skipped lines count too, so the number in a message matches the one an editor shows.
        ++number;
        std::string_view rest(line);
        // The "#" may stand anywhere, so a note can follow an event: "12 Keyboard/w 1 # jump".
        if (const auto hash = rest.find('#'); hash != std::string_view::npos) rest = rest.substr(0, hash);
        const std::string_view frameText = NextToken(rest);
        if (frameText.empty()) continue;
        const std::string_view controlText = NextToken(rest);
        const std::string_view valueText = NextToken(rest);
        // Does not return: the code after each call relies on the throw, for instance where
        // `control` is dereferenced below.
        auto fail = [&](const std::string& what) {
            throw InputSetupError(name + ":" + std::to_string(number) + ": " + what + " in \"" + Shown(line) + "\"");
        };
        if (valueText.empty() || !NextToken(rest).empty()) fail("expected \"frame device/control value\"");
        std::uint64_t frame = 0;
        const auto [end, error] = std::from_chars(frameText.data(), frameText.data() + frameText.size(), frame);
        if (error != std::errc() || end != frameText.data() + frameText.size()) fail("bad frame number");
        // Equal frames are fine, as one frame can hold many events. The order covers "Game" lines
        // too and keeps both lists sorted, which FeedFrame needs to stop at the first entry not
        // yet due.
        if (frame < lastFrame) fail("frame goes backwards");
        lastFrame = frame;
        if (controlText.starts_with(kGameDevice)) {
            if (const std::string error = ReadGameLine(frame, controlText.substr(kGameDevice.size()), valueText);
                !error.empty()) {
                fail(error);
            }
            continue;
        }
        const auto control = DeviceControl::TryParse(controlText);
        if (!control) fail("unknown control \"" + std::string(controlText) + "\"");
        glm::vec2 value(0.0f);
        if (!ParseValue(valueText, *control, value)) {
            fail(control->isVector() ? "expected a value \"x,y\"" : "expected one number as value");
        }
        events_.push_back({frame, *control, ClampToDevice(*control, value)});
    }
    // getline ends the loop at the end of the file and on a failed read alike; only bad() tells
    // them apart.
    if (in.bad()) throw InputSetupError(name + ": read error");
}

std::string InputReplayer::ReadGameLine(std::uint64_t frame, std::string_view control, std::string_view value) {
    // Parses the whole value as the type of `number`. Out-of-range input is an error, so seed
    // 4294967296 is refused and not wrapped.
    const auto whole = [&value](auto& number) {
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
        return error == std::errc() && end == value.data() + value.size();
    };
    if (control == "seed") {
        std::uint32_t seed = 0;
        if (!whole(seed)) return "expected a whole number as seed";
        // A later seed line replaces an earlier one; its frame number is not looked at.
        seed_ = seed;
    } else if (control == "frameTime") {
        double seconds = 0.0;
        if (!whole(seconds) || !std::isfinite(seconds) || seconds < 0.0) return "expected seconds as frame time";
        frameTimes_[frame] = seconds;
    } else if (control == "firstLaunch") {
        int offered = 0;
        if (!whole(offered) || (offered != 0 && offered != 1)) return "expected 0 or 1 as firstLaunch";
        firstLaunch_ = offered == 1;
    } else if (control == "focus") {
        int focused = 0;
        if (!whole(focused) || (focused != 0 && focused != 1)) return "expected 0 or 1 as focus";
        focusChanges_.push_back({frame, focused == 1});
    } else {
        return "unknown control \"Game/" + std::string(control) + "\"";
    }
    return {};
}

// Looks up exactly this frame; a gap in the recording is not filled from its neighbours.
std::optional<double> InputReplayer::FrameTime(std::uint64_t frame) const {
    const auto found = frameTimes_.find(frame);
    if (found == frameTimes_.end()) return std::nullopt;
    return found->second;
}

std::size_t InputReplayer::FeedFrame(std::uint64_t frame) { return FeedFrame(frame, InputSystem::Instance()); }

// Only queues: the values show in the system's state after its next Update. Asking for an earlier
// frame again queues nothing, as the cursors do not go back.
std::size_t InputReplayer::FeedFrame(std::uint64_t frame, InputSystem& system) {
    std::size_t queued = 0;
    while (next_ < events_.size() && events_[next_].frame <= frame) {
        system.QueueValue(events_[next_].control, events_[next_].value);
        ++next_;
        ++queued;
    }
    while (nextFocus_ < focusChanges_.size() && focusChanges_[nextFocus_].frame <= frame) {
        // The cursor moves before the callback runs, so a callback that throws does not get the
        // same change again. Without a callback the change is still used up. Focus changes are not
        // part of the returned count.
        const bool focused = focusChanges_[nextFocus_++].focused;
        if (onFocus) onFocus(focused);
    }
    return queued;
}

} // namespace quillmere::platform
