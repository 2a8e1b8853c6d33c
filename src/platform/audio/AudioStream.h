#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <vector>

namespace quillmere::platform {

/// Plays an Ogg Vorbis file on one OpenAL source in pieces: a few buffers of
/// a quarter of a second each are decoded ahead and queued, and each is
/// decoded again with what follows once the source has played it (Pump,
/// every frame). Starting a track costs the first pieces, not the whole file.
/// A looping stream goes on from the file's start after its end.
/// Main thread only, like every OpenAL call of the game.
class AudioStream final {
public:
    /// Owns its buffers; the source is the channel's.
    AudioStream(std::filesystem::path file, unsigned int source);
    ~AudioStream();
    AudioStream(const AudioStream&) = delete;
    AudioStream& operator=(const AudioStream&) = delete;

    /// Stops the source and queues the first pieces from the file's start.
    /// False, logged naming the file, when it cannot be read.
    bool Start(bool loop);
    /// Stops the source and takes every piece off it.
    void Stop();
    /// Refills what the source has played; after an underrun (a frame longer
    /// than what was queued) plays on. `playing`: the channel wants sound now.
    void Pump(bool loop, bool playing);
    /// Frames into the file of what the source plays now (before any wrap of a loop).
    std::int64_t Position() const;
    /// Something is queued that the source has not played yet, or more is to come.
    bool HasMore() const;

private:
    struct Reader;
    /// Decodes the next piece into buffer and queues it; false at the end (not looping) or on an error.
    bool QueueNext(unsigned int buffer, bool loop);
    /// Decodes up to a piece (whole frames); atEnd when the file ended in it.
    std::size_t ReadPiece(std::vector<char>& piece, bool& atEnd);
    /// Back to frame 0; false (logged, the stream ended) when the file will not seek.
    bool Rewind();

    std::filesystem::path file_;
    unsigned int source_;
    std::vector<unsigned int> buffers_;
    std::unique_ptr<Reader> reader_;
    std::deque<std::int64_t> queuedStarts_; ///< first frame of each queued buffer, oldest first
    std::int64_t next_ = 0;                 ///< the frame decoded next
    bool ended_ = true;
};

} // namespace quillmere::platform
