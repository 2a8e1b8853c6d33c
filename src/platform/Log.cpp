/*
 * Sends each log line through one write routine, which first appends it to an in-memory list while
 * capturing is on and then prints it unless quiet is set. The two switches are independent, and
 * both live with the list and the spdlog logger in a single process-wide state created on first
 * use. Searches look only at the captured list.
 */
#include "platform/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace quillmere::platform {

namespace {

struct LogState {
    bool capturing = false;
    bool quiet = false;
    std::vector<LogLine> captured;
    std::shared_ptr<spdlog::logger> logger = spdlog::stderr_color_mt("quillmere");
};

LogState& State() {
    // Never destroyed: whatever a static destructor still reports at exit
    // (a last flush of the preferences that fails) must not reach a logger
    // that is already gone.
    static LogState* const state = new LogState;
    return *state;
}

} // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::StartCapture() {
    State().captured.clear();
    State().capturing = true;
}

// Keeps the lines already captured, so they can still be searched until the next StartCapture
// clears them.
void Log::StopCapture() { State().capturing = false; }

// Refers to the live list: later writes extend it while capturing is on.
const std::vector<LogLine>& Log::Captured() { return State().captured; }

bool Log::Contains(std::string_view text, LogLevel level) {
    for (const LogLine& line : State().captured) {
        if (line.level == level && line.text.find(text) != std::string::npos) return true;
    }
    return false;
}

bool Log::Contains(std::string_view text) {
    for (const LogLine& line : State().captured) {
        if (line.text.find(text) != std::string::npos) return true;
    }
    return false;
}

void Log::SetQuiet(bool quiet) { State().quiet = quiet; }

void Log::Write(LogLevel level, std::string_view text) {
    LogState& state = State();
    if (state.capturing) state.captured.push_back({level, std::string(text)});
    if (state.quiet) return;
    switch (level) {
    // The text is passed as an argument, not as the format, so braces in it print as they are.
    case LogLevel::Info: state.logger->info("{}", text); break;
    case LogLevel::Warning: state.logger->warn("{}", text); break;
    case LogLevel::Error: state.logger->error("{}", text); break;
    }
}

} // namespace quillmere::platform
