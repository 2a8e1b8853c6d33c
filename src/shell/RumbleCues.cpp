/*
 * Sends each cue through Pulse, which asks for the rumble option at every call, so a change
 * applies from the next cue on.
 */
#include "shell/RumbleCues.h"

#include "platform/input/Rumble.h"
#include "shell/AccessOptions.h"

namespace quillmere {
namespace {

void Pulse(float low, float high, float seconds) {
    if (AccessOptions::rumble()) platform::Rumble::Play({low, high, seconds});
}

} // namespace

void RumbleCues::JumpScare() { Pulse(1.0f, 1.0f, 0.6f); }

void RumbleCues::Hit() { Pulse(0.45f, 0.7f, 0.25f); }

void RumbleCues::Knockback() { Pulse(0.8f, 0.3f, 0.35f); }

} // namespace quillmere
