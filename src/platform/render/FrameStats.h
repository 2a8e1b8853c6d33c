#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace quillmere::platform {

/// Per-frame timings for --stats: the application adds the logic time of
/// each frame (the engine's Frame without drawing), the RenderService adds
/// the drawing time (from clearing to presenting). Times are in seconds.
class FrameStats final {
public:
    struct Figures {
        std::size_t frames = 0;
        double median = 0.0; ///< seconds
        double p99 = 0.0;    ///< seconds, nearest rank
        double max = 0.0;    ///< seconds
    };

    void AddLogic(double seconds) { logic_.push_back(seconds); }
    void AddDraw(double seconds) { draw_.push_back(seconds); }
    void Clear();

    Figures logic() const { return Summarise(logic_); }
    Figures draw() const { return Summarise(draw_); }

    /// Peak resident memory of the process in kibibytes (0 where unknown).
    static long PeakMemoryKb();
    /// One line: frames, logic and drawing median / p99 in ms, peak memory in MiB.
    std::string Summary() const;
    /// Writes Summary() to the log.
    void Print() const;

    static Figures Summarise(std::vector<double> samples);

private:
    std::vector<double> logic_;
    std::vector<double> draw_;
};

} // namespace quillmere::platform
