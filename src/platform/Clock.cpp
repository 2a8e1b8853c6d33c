#include "platform/Clock.h"

#include <algorithm>

namespace quillmere::platform {

void Clock::BeginFrame(double realDelta) {
    realDelta = std::max(0.0, realDelta);
    realTime_ += realDelta;
    unscaledDelta_ = std::min(realDelta, maxFrameTime_);
    deltaTime_ = unscaledDelta_ * static_cast<double>(timeScale_);
    gameTime_ += deltaTime_;
    fixedAccumulator_ += deltaTime_;
    ++frame_;
}

int Clock::TakeFixedSteps() {
    // A small tolerance so that 0.02 s frames give exactly one step each
    // despite rounding in the accumulator.
    constexpr double tolerance = 1e-9;
    int steps = 0;
    while (fixedAccumulator_ + tolerance >= kFixedStep) {
        fixedAccumulator_ -= kFixedStep;
        ++steps;
    }
    if (fixedAccumulator_ < 0.0) fixedAccumulator_ = 0.0;
    return steps;
}

void Clock::Reset() { *this = Clock{}; }

} // namespace quillmere::platform
