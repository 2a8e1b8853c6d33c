/*
 * Turns SIGTERM and SIGINT into one flag that stays set until Reset, so several signals between
 * two polls count once.
 */
#include "platform/QuitSignals.h"

#include <csignal>

namespace quillmere::platform {

namespace {

volatile std::sig_atomic_t g_raised = 0;

void OnQuitSignal(int) { g_raised = 1; }

} // namespace

void QuitSignals::Install() {
    std::signal(SIGTERM, OnQuitSignal);
    std::signal(SIGINT, OnQuitSignal);
}

bool QuitSignals::Raised() { return g_raised != 0; }

void QuitSignals::Reset() { g_raised = 0; }

} // namespace quillmere::platform
