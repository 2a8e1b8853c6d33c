/*
 * Collects frame times in three ring buffers and turns them into medians, percentiles and a log
 * line. Adding a time just stores it; the sorting is done on a copy whenever figures are asked
 * for, so each query costs a full sort of the kept samples.
 */
#include "platform/render/FrameStats.h"

#include "platform/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#if defined(__unix__) || defined(__APPLE__)
#include <sys/resource.h>
#endif

namespace quillmere::platform {

void FrameStats::Clear() {
    logic_ = {};
    draw_ = {};
    present_ = {};
}

void FrameStats::Series::Add(double seconds) {
    // Once the buffer is full, added % kMaxSamples is the slot of the oldest time: after 65536
    // additions the next one overwrites slot 0.
    if (samples.size() < kMaxSamples) samples.push_back(seconds);
    else samples[added % kMaxSamples] = seconds;
    ++added;
}

FrameStats::Figures FrameStats::Series::Figures() const {
    FrameStats::Figures f = Summarise(samples);
    // Summarise counted just the kept samples; the total replaces that.
    f.frames = added;
    return f;
}

// Takes a copy because it sorts: sorting the ring itself would break its oldest-first overwriting.
FrameStats::Figures FrameStats::Summarise(std::vector<double> samples) {
    Figures f;
    f.frames = samples.size();
    if (samples.empty()) return f;
    std::sort(samples.begin(), samples.end());
    const std::size_t n = samples.size();
    f.median = n % 2 ? samples[n / 2] : (samples[n / 2 - 1] + samples[n / 2]) / 2.0;
    // Nearest rank: the smallest sample with at least 99% of samples at or below it.
    const auto rank = static_cast<std::size_t>(std::ceil(0.99 * static_cast<double>(n)));
    // The rank counts from 1: 150 samples give ceil(148.5) = 149, so index 148.
    f.p99 = samples[std::clamp<std::size_t>(rank, 1, n) - 1];
    f.max = samples.back();
    return f;
}

long FrameStats::PeakMemoryKb() {
#if defined(__unix__) || defined(__APPLE__)
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
#if defined(__APPLE__)
    return usage.ru_maxrss / 1024; // bytes there
#else
    return usage.ru_maxrss;
#endif
#else
    return 0;
#endif
}

std::string FrameStats::Summary() const {
    const Figures l = logic();
    const Figures d = draw();
    const Figures p = present();
    return fmt::format("Frames: {}; logic median {:.3f} ms, p99 {:.3f} ms; drawing median {:.3f} ms, p99 {:.3f} ms "
                       "({} drawn); presenting (the wait for vsync) median {:.3f} ms, p99 {:.3f} ms; "
                       "peak memory {:.1f} MiB",
                       l.frames, l.median * 1e3, l.p99 * 1e3, d.median * 1e3, d.p99 * 1e3, d.frames,
                       p.median * 1e3, p.p99 * 1e3, static_cast<double>(PeakMemoryKb()) / 1024.0);
}

void FrameStats::Print() const { Log::Info(Summary()); }

} // namespace quillmere::platform
