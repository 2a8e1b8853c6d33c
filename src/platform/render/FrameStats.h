#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace quillmere::platform {

/// Per-frame timings for --stats: the application adds the logic time of
/// each frame (the engine's Frame without drawing), the RenderService adds
/// the drawing time (from clearing until the drawing is done) and, apart,
/// the time presenting took (with vsync, the wait for the display: the
/// headroom left). Times are in seconds.
class FrameStats final {
public:
    struct Figures {
        std::size_t frames = 0;
        double median = 0.0; ///< seconds
        double p99 = 0.0;    ///< seconds, nearest rank
        double max = 0.0;    ///< seconds
    };

    /// Times kept per series: the figures describe the most recent frames,
    /// so a run of any length holds a bounded amount (512 KiB a series).
    static constexpr std::size_t kMaxSamples = 65536;

    void AddLogic(double seconds) { logic_.Add(seconds); }
    void AddDraw(double seconds) { draw_.Add(seconds); }
    void AddPresent(double seconds) { present_.Add(seconds); }
    void Clear();

    /// frames counts every frame; median, p99 and max are of the last kMaxSamples.
    Figures logic() const { return logic_.Figures(); }
    Figures draw() const { return draw_.Figures(); }
    Figures present() const { return present_.Figures(); }
    std::size_t keptSamples() const {
        return logic_.samples.size() + draw_.samples.size() + present_.samples.size();
    }

    /// Peak resident memory of the process in kibibytes (0 where unknown).
    static long PeakMemoryKb();
    /// One line: frames, logic, drawing and presenting median / p99 in ms,
    /// peak memory in MiB.
    std::string Summary() const;
    /// Writes Summary() to the log.
    void Print() const;

    static Figures Summarise(std::vector<double> samples);

private:
    /// The last kMaxSamples times, written round in a fixed-size buffer.
    struct Series {
        std::vector<double> samples;
        std::size_t added = 0;
        void Add(double seconds);
        FrameStats::Figures Figures() const;
    };
    Series logic_;
    Series draw_;
    Series present_;
};

} // namespace quillmere::platform
