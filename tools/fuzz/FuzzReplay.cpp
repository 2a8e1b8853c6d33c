// Replay files. A file is refused with an InputSetupError or read; a read
// file, written again with the recorder, reads back to the same events, seed
// and frame times (a recording is a bug report only if it replays exactly).
#include "tools/fuzz/FuzzSupport.h"

#include "platform/input/InputRecorder.h"
#include "platform/input/InputReplayer.h"
#include "platform/input/InputSetupError.h"

#include <cstring>
#include <sstream>

using namespace quillmere;
using namespace quillmere::fuzz;
using platform::InputReplayer;

namespace {

// The byte comparison lets a NaN match an identical NaN, which == alone would report as changed;
// the == then accepts 0.0 against -0.0, whose bytes differ.
bool SameValue(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0 || a == b; }

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::unique_ptr<InputReplayer> replay;
    try {
        replay = std::make_unique<InputReplayer>(in, "fuzz.replay");
    } catch (const platform::InputSetupError&) {
        // Refusal is an allowed outcome here, and returning 0 rather than -1 still lets libFuzzer
        // keep the input in its corpus.
        return 0;
    }
    auto text = std::make_unique<std::ostringstream>();
    // The recorder takes over the stream below, so this plain pointer is the way back to the text
    // and must not be used after the recorder's block ends.
    std::ostringstream* written = text.get();
    std::string copy;
    {
        platform::InputRecorder recorder(std::move(text));
        if (replay->seed()) recorder.RecordSeed(*replay->seed());
        // Starts at the largest frame number so that an ordinary first event counts as a new
        // frame. Events on frames 3, 3, 7 look up a time before the first and third only.
        std::uint64_t lastFrame = ~std::uint64_t{0};
        for (const InputReplayer::Event& event : replay->events()) {
            if (event.frame != lastFrame) {
                if (auto seconds = replay->FrameTime(event.frame)) recorder.RecordFrameTime(event.frame, *seconds);
            }
            recorder.Record(event.frame, event.control, event.value);
            lastFrame = event.frame;
        }
        recorder.Flush();
        copy = written->str();
    }
    std::istringstream back(copy);
    try {
        InputReplayer again(back, "written.replay");
        if (again.seed() != replay->seed()) Fail("the seed changed on writing:\n" + copy);
        // Must precede the loop, which indexes both lists by the length of the re-read one.
        if (again.events().size() != replay->events().size()) Fail("events were lost on writing:\n" + copy);
        for (std::size_t i = 0; i < again.events().size(); ++i) {
            const InputReplayer::Event& a = replay->events()[i];
            const InputReplayer::Event& b = again.events()[i];
            if (a.frame != b.frame || !(a.control == b.control) || !SameValue(a.value.x, b.value.x) ||
                !SameValue(a.value.y, b.value.y))
                Fail("event " + std::to_string(i) + " changed on writing:\n" + copy);
            if (again.FrameTime(b.frame) != replay->FrameTime(a.frame)) Fail("a frame time changed on writing:\n" + copy);
        }
    } catch (const platform::InputSetupError& error) {
        // The same exception that was acceptable for the fuzzer's bytes is a failure here, because
        // the recorder produced this text.
        Fail(std::string("a written recording is refused: ") + error.what() + "\n" + copy);
    }
    return 0;
}
