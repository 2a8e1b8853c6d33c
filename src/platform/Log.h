#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quillmere::platform {

/// Severity of one debug-log line.
enum class LogLevel { Info, Warning, Error };

/// One line of the debug log, as tests read it back.
struct LogLine {
    LogLevel level;
    std::string text;
};

/// The game's debug log. Every line goes to one sink (spdlog on stderr), and,
/// while capturing is on, into an in-memory list that tests read.
class Log final {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);

    /// Starts keeping every line in memory (clears what was kept before).
    static void StartCapture();
    static void StopCapture();
    static const std::vector<LogLine>& Captured();
    /// True when a captured line of the level contains the text.
    static bool Contains(std::string_view text, LogLevel level);
    static bool Contains(std::string_view text);

    /// Silences the console sink (the capture still works); used by tests and --headless runs.
    static void SetQuiet(bool quiet);

private:
    static void Write(LogLevel level, std::string_view text);
};

} // namespace quillmere::platform
