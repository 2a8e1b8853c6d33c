#pragma once

#include "platform/Random.h"

#include <deque>

namespace quillmere::platform {

/// A random source that answers with scripted values, in order, for tests.
/// Integers are clamped into [min, max) and floats into [min, max]; once the
/// script runs out it answers with the lower bound and counts the misses.
class ScriptedRandomSource final : public RandomSource {
public:
    ScriptedRandomSource() = default;
    ScriptedRandomSource(std::initializer_list<double> values) : values_(values) {}

    void Push(double value) { values_.push_back(value); }
    int Int(int min, int max) override;
    float Float(float min, float max) override;
    std::size_t Remaining() const { return values_.size(); }
    int Misses() const { return misses_; }

private:
    bool Next(double& value);
    std::deque<double> values_;
    int misses_ = 0;
};

} // namespace quillmere::platform
