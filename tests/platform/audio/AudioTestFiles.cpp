/*
 * Builds throwaway folders and audio files for tests. The WAV writer works out each header field
 * itself and sends numbers through Put32 and Put16, so the bytes come out little-endian on any
 * host. The Ogg writer loads the encoder at run time, passes a sine tone through blocks, packets
 * and pages, then clears the encoder state in reverse order of setup. A missing encoder library
 * gives false, while a missing symbol, a refused encoder setup or a folder that cannot be made
 * throws.
 */
#include "platform/audio/AudioTestFiles.h"

#include <vorbis/vorbisenc.h>

#include <dlfcn.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace quillmere::platform::testing {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quillmere-audio-XXXXXX").string();
    // mkdtemp overwrites the six X characters in place, so it needs a writable buffer, and path_
    // can be set only after it succeeds.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temp folder");
    path_ = pattern;
}

TempDir::~TempDir() {
    // The error_code overload reports a failed removal through ec instead of throwing, which would
    // end the program from a destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

namespace {

// Low byte first, as RIFF requires: 0x1234 is written as 34 12.
void Put16(std::ofstream& out, std::uint16_t value) {
    const char bytes[2] = {static_cast<char>(value & 0xff), static_cast<char>(value >> 8)};
    out.write(bytes, 2);
}

void Put32(std::ofstream& out, std::uint32_t value) {
    Put16(out, static_cast<std::uint16_t>(value & 0xffff));
    Put16(out, static_cast<std::uint16_t>(value >> 16));
}

} // namespace

// The header depends on sizes known up front, so nothing is patched afterwards. For 100 stereo S16
// frames the data is 100 * 2 * 2 = 400 bytes and the RIFF size is 436.
void WriteWav(const std::filesystem::path& file, WavFormat format, int sampleRate, int channels, int frames,
              float level) {
    const int bytesPerSample = format == WavFormat::U8 ? 1 : format == WavFormat::S16 ? 2 : 4;
    const auto dataBytes = static_cast<std::uint32_t>(frames * channels * bytesPerSample);
    std::ofstream out(file, std::ios::binary);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own 8-byte chunk header: 4 bytes for WAVE, 24 for the fmt chunk
    // and 8 for the data chunk header make 36.
    Put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    // Format tag 3 marks IEEE float samples and 1 marks integer PCM. U8 and S16 share the tag and
    // differ only in the bits per sample below.
    Put16(out, format == WavFormat::F32 ? 3 : 1);
    Put16(out, static_cast<std::uint16_t>(channels));
    Put32(out, static_cast<std::uint32_t>(sampleRate));
    Put32(out, static_cast<std::uint32_t>(sampleRate * channels * bytesPerSample));
    Put16(out, static_cast<std::uint16_t>(channels * bytesPerSample));
    Put16(out, static_cast<std::uint16_t>(bytesPerSample * 8));
    out.write("data", 4);
    Put32(out, dataBytes);
    for (int i = 0; i < frames * channels; ++i) {
        switch (format) {
        // 8-bit WAV samples are unsigned with silence at 128, so levels -1, 0 and 1 become 1, 128
        // and 255.
        case WavFormat::U8: out.put(static_cast<char>(128 + std::lround(level * 127.0f))); break;
        // The cast cuts toward zero, so 0.5 gives 16383. Going through int16_t first keeps the
        // two's complement bits of negative levels.
        case WavFormat::S16: Put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(level * 32767.0f))); break;
        case WavFormat::F32: {
            std::uint32_t bits = 0;
            static_assert(sizeof bits == sizeof level);
            // Copies the float's bit pattern, since a plain cast would convert its value to an
            // integer.
            std::memcpy(&bits, &level, sizeof bits);
            Put32(out, bits);
            break;
        }
        }
    }
}

// Binary mode keeps line endings exactly as given, and the temporary stream closes the file at the
// end of the statement.
void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

namespace {

/// The encoder is only needed by tests, so it is looked up at run time
/// instead of being linked into the game.
struct VorbisEncoder {
    // Stays null when the library cannot be loaded. Check that before calling Find, because dlsym
    // needs a real handle here.
    void* library = dlopen("libvorbisenc.so.2", RTLD_NOW | RTLD_LOCAL);
    ~VorbisEncoder() {
        if (library != nullptr) dlclose(library);
    }
    template <typename F> F* Find(const char* name) const {
        // A lookup through this handle also covers the libraries it depends on, which is how the
        // ogg_ functions and the core vorbis_ ones are found.
        void* symbol = dlsym(library, name);
        if (symbol == nullptr) throw std::runtime_error(std::string("no symbol ") + name);
        return reinterpret_cast<F*>(symbol);
    }
};

// Declares a local pointer such as vorbis_info_init_ whose type comes from the header. decltype
// does not evaluate the name, so no link dependency arises. It expects a local called encoder,
// which must outlive the calls.
#define QM_VORBIS(name) auto* name##_ = encoder.Find<decltype(::name)>(#name)

void WritePages(std::ofstream& out, ogg_page& page) {
    out.write(reinterpret_cast<const char*>(page.header), page.header_len);
    out.write(reinterpret_cast<const char*>(page.body), page.body_len);
}

} // namespace

bool WriteOgg(const std::filesystem::path& file, int sampleRate, int channels, int frames) {
    VorbisEncoder encoder;
    if (encoder.library == nullptr) return false;
    QM_VORBIS(vorbis_info_init); QM_VORBIS(vorbis_info_clear); QM_VORBIS(vorbis_encode_init_vbr);
    QM_VORBIS(vorbis_comment_init); QM_VORBIS(vorbis_comment_clear); QM_VORBIS(vorbis_analysis_init);
    QM_VORBIS(vorbis_block_init); QM_VORBIS(vorbis_block_clear); QM_VORBIS(vorbis_dsp_clear);
    QM_VORBIS(vorbis_analysis_headerout); QM_VORBIS(vorbis_analysis_buffer); QM_VORBIS(vorbis_analysis_wrote);
    QM_VORBIS(vorbis_analysis_blockout); QM_VORBIS(vorbis_analysis); QM_VORBIS(vorbis_bitrate_addblock);
    QM_VORBIS(vorbis_bitrate_flushpacket); QM_VORBIS(ogg_stream_init); QM_VORBIS(ogg_stream_packetin);
    QM_VORBIS(ogg_stream_pageout); QM_VORBIS(ogg_stream_flush); QM_VORBIS(ogg_stream_clear);

    vorbis_info info;
    vorbis_info_init_(&info);
    if (vorbis_encode_init_vbr_(&info, channels, sampleRate, 0.1f) != 0) throw std::runtime_error("vorbis init");
    vorbis_comment comment;
    vorbis_comment_init_(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init_(&dsp, &info);
    vorbis_block block;
    vorbis_block_init_(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init_(&stream, 1);

    std::ofstream out(file, std::ios::binary);
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout_(&dsp, &comment, &header, &headerComment, &headerCode);
    // The three headers must enter the stream in this order: identification, comment, then
    // codebooks. Flushing them before any audio makes the first audio packet start on a new page,
    // as Vorbis in Ogg demands.
    ogg_stream_packetin_(&stream, &header);
    ogg_stream_packetin_(&stream, &headerComment);
    ogg_stream_packetin_(&stream, &headerCode);
    ogg_page page;
    while (ogg_stream_flush_(&stream, &page) != 0) WritePages(out, page);

    // One block of the whole tone, then the end-of-stream mark (0 frames).
    for (int written : {frames, 0}) {
        if (written > 0) {
            float** buffer = vorbis_analysis_buffer_(&dsp, written);
            for (int i = 0; i < written; ++i) {
                for (int c = 0; c < channels; ++c) buffer[c][i] = 0.5f * std::sin(0.05f * static_cast<float>(i));
            }
        }
        // Tells the encoder how many frames of the buffer were filled. Zero marks the end, which
        // lets the remaining blocks come out with the last packet flagged.
        vorbis_analysis_wrote_(&dsp, written);
        // One write can yield many blocks and a block can yield packets, so each level is drained
        // before the next. pageout hands over only full pages; the final flush writes what
        // remains.
        while (vorbis_analysis_blockout_(&dsp, &block) == 1) {
            vorbis_analysis_(&block, nullptr);
            vorbis_bitrate_addblock_(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket_(&dsp, &packet) != 0) {
                ogg_stream_packetin_(&stream, &packet);
                while (ogg_stream_pageout_(&stream, &page) != 0) WritePages(out, page);
            }
        }
    }
    while (ogg_stream_flush_(&stream, &page) != 0) WritePages(out, page);

    // The block and the dsp state refer to structures set up before them, so info goes last.
    ogg_stream_clear_(&stream);
    vorbis_block_clear_(&block);
    vorbis_dsp_clear_(&dsp);
    vorbis_comment_clear_(&comment);
    vorbis_info_clear_(&info);
    return true;
}

} // namespace quillmere::platform::testing
