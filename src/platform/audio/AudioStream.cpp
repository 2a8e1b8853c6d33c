/*
 * Decodes an Ogg Vorbis file piece by piece into a ring of OpenAL buffers queued on one source.
 * Start opens the file on first use, rewinds it and fills the buffers; Pump then takes off each
 * buffer the source has played and hands it to QueueNext for the next piece. queuedStarts_ mirrors
 * the source's queue entry for entry, so every queue or unqueue must change both. ended_ means
 * that no more is to be decoded, though queued pieces may still be playing.
 */
#include "platform/audio/AudioStream.h"

#include "platform/Log.h"

#include <AL/al.h>
#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <string>

namespace quillmere::platform {

namespace {

constexpr std::size_t kBuffers = 6;
constexpr int kPiecesPerSecond = 4;

} // namespace

// The file struct starts zeroed so that ov_clear can run on it even when ov_fopen failed.
struct AudioStream::Reader {
    OggVorbis_File file{};
    int channels = 0;
    int rate = 0;
    ~Reader() { ov_clear(&file); }
};

AudioStream::AudioStream(std::filesystem::path file, unsigned int source) : file_(std::move(file)), source_(source) {
    buffers_.resize(kBuffers, 0);
    // Clears any older error, so that the check below sees only that of alGenBuffers.
    alGetError();
    alGenBuffers(static_cast<ALsizei>(kBuffers), buffers_.data());
    if (alGetError() != AL_NO_ERROR) {
        Log::Error("Audio: cannot make the buffers to play '" + file_.string() + "'");
        // An empty list marks the stream as unusable: Start then returns false and the destructor
        // deletes nothing.
        buffers_.clear();
    }
}

AudioStream::~AudioStream() {
    // OpenAL refuses to delete a buffer that is still on a source's queue.
    Stop();
    if (!buffers_.empty()) alDeleteBuffers(static_cast<ALsizei>(buffers_.size()), buffers_.data());
}

bool AudioStream::Start(bool loop) {
    Stop();
    if (buffers_.empty()) return false;
    // The open file is kept for later Starts. It is stored only after the checks, so a failed
    // Start leaves reader_ null and the next one tries again.
    if (!reader_) {
        auto reader = std::make_unique<Reader>();
        if (ov_fopen(file_.string().c_str(), &reader->file) != 0) {
            Log::Error("Audio: cannot read '" + file_.string() + "' to play it");
            return false;
        }
        const vorbis_info* info = ov_info(&reader->file, -1);
        if (!info || info->channels < 1 || info->channels > 2) {
            Log::Error("Audio: '" + file_.string() + "' is not mono or stereo");
            return false;
        }
        reader->channels = info->channels;
        reader->rate = static_cast<int>(info->rate);
        reader_ = std::move(reader);
    }
    // Stop has set ended_, and QueueNext does nothing while it is set.
    ended_ = false;
    if (!Rewind()) return false;
    // A short file may leave buffers unused: 0.6 s at 44100 Hz without a loop gives pieces of
    // 11025, 11025 and 4410 frames, and the fourth call ends the loop.
    for (unsigned int buffer : buffers_) {
        if (!QueueNext(buffer, loop)) break;
    }
    return !queuedStarts_.empty();
}

void AudioStream::Stop() {
    alSourceStop(source_);
    alSourcei(source_, AL_BUFFER, 0); // a stopped source lets go of its whole queue
    queuedStarts_.clear();
    ended_ = true;
}

std::size_t AudioStream::ReadPiece(std::vector<char>& piece, bool& atEnd) {
    std::size_t filled = 0;
    atEnd = false;
    // One ov_read may return far less than was asked for, so it is called until the piece is full.
    while (filled < piece.size()) {
        int section = 0;
        const long got = ov_read(&reader_->file, piece.data() + filled, static_cast<int>(piece.size() - filled),
                                 SDL_BYTEORDER == SDL_BIG_ENDIAN ? 1 : 0, 2, 1, &section);
        if (got < 0) {
            Log::Error("Audio: corrupt Ogg Vorbis data in '" + file_.string() + "' (error " + std::to_string(got) + ")");
            ended_ = true;
            break;
        }
        if (got == 0) {
            atEnd = true;
            break;
        }
        filled += static_cast<std::size_t>(got);
    }
    // Cuts off a partial frame: in stereo a frame is 4 bytes, so 4098 bytes become 4096.
    return filled - filled % static_cast<std::size_t>(reader_->channels * 2);
}

bool AudioStream::Rewind() {
    next_ = 0;
    if (ov_pcm_seek(&reader_->file, 0) == 0) return true;
    Log::Error("Audio: cannot go back to the start of '" + file_.string() + "'");
    ended_ = true;
    return false;
}

bool AudioStream::QueueNext(unsigned int buffer, bool loop) {
    if (ended_ || !reader_) return false;
    const std::size_t frameBytes = static_cast<std::size_t>(reader_->channels) * 2;
    std::vector<char> piece(static_cast<std::size_t>(reader_->rate / kPiecesPerSecond) * frameBytes);
    bool atEnd = false;
    // A file that exactly fills its last piece shows its end only here, with nothing read; next_ >
    // 0 keeps a file without frames from being rewound in vain.
    std::size_t filled = ReadPiece(piece, atEnd);
    // The file ended with the last piece: a loop starts again from frame 0.
    if (filled == 0 && atEnd && loop && next_ > 0 && Rewind()) filled = ReadPiece(piece, atEnd);
    if (filled == 0) {
        ended_ = true;
        return false;
    }
    alBufferData(buffer, reader_->channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, piece.data(),
                 static_cast<ALsizei>(filled), reader_->rate);
    alSourceQueueBuffers(source_, 1, &buffer);
    queuedStarts_.push_back(next_);
    next_ += static_cast<std::int64_t>(filled / frameBytes);
    // A piece never runs past the end, so the next one of a loop starts at frame 0.
    if (atEnd && !ended_) {
        if (loop) Rewind();
        else ended_ = true;
    }
    return true;
}

void AudioStream::Pump(bool loop, bool playing) {
    if (queuedStarts_.empty()) return;
    ALint processed = 0;
    alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
    for (ALint i = 0; i < processed; ++i) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(source_, 1, &buffer);
        // The source gives back its oldest buffer first, which is the front entry here.
        queuedStarts_.pop_front();
        QueueNext(buffer, loop);
    }
    if (!playing || queuedStarts_.empty()) return;
    ALint state = AL_STOPPED;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    // It ran dry before this frame came: go on with what is queued now.
    if (state == AL_STOPPED) alSourcePlay(source_);
}

std::int64_t AudioStream::Position() const {
    if (queuedStarts_.empty()) return next_;
    ALint offset = 0;
    alGetSourcei(source_, AL_SAMPLE_OFFSET, &offset);
    // The offset counts from the start of the oldest buffer still queued: a front of 11025 and an
    // offset of 500 give frame 11525.
    return queuedStarts_.front() + offset;
}

bool AudioStream::HasMore() const { return !queuedStarts_.empty() || !ended_; }

} // namespace quillmere::platform
