#pragma once

namespace quillmere::platform {

/// SIGTERM and SIGINT as a polite request to quit. The handler only sets a
/// flag (nothing else is safe inside a signal handler); the frame loop reads
/// it through Engine::quitRequested and ends the way closing the window does,
/// so the game saves on the way out.
class QuitSignals final {
public:
    QuitSignals() = delete;

    /// Installs the handlers for SIGTERM and SIGINT.
    static void Install();
    /// One of the signals has arrived since Install (or the last Reset).
    static bool Raised();
    /// Forgets a signal that arrived (tests).
    static void Reset();
};

} // namespace quillmere::platform
