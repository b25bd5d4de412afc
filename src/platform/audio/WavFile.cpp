/*
 * Converts float samples to 16-bit PCM WAV files and reads such files back. Writing runs through
 * one open FILE: Open puts down a 44-byte header with zero sizes, Append converts and adds blocks,
 * and Close seeks back to fill in the sizes from the running sample count. A failed write is
 * remembered in failed_ and reported by Close. ReadWav shares no state with the writer: it loads
 * the whole file, walks its chunks and keeps the first channel.
 */
#include "platform/audio/WavFile.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace Lumora {
namespace {

// 12 bytes of RIFF preamble, 24 of format chunk and 8 of data chunk head. Close patches fixed
// offsets inside this layout, so the two must change together.
constexpr size_t kHeaderBytes = 44;
// The largest data chunk a WAV header can state.
constexpr uint64_t kMaxDataBytes = 0xFFFFFFFFull - (kHeaderBytes - 8);

void PutU16(uint8_t* at, uint16_t value) {
    at[0] = static_cast<uint8_t>(value);
    at[1] = static_cast<uint8_t>(value >> 8);
}

// Low byte first, whatever the machine's own order: 44100 (0xAC44) is stored as 44 AC 00 00.
void PutU32(uint8_t* at, uint32_t value) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
}

uint16_t GetU16(const uint8_t* at) { return static_cast<uint16_t>(at[0] | (at[1] << 8)); }

// Each byte is widened to unsigned before shifting; a plain uint8_t would become a signed int, and
// a high byte shifted by 24 could land in its sign bit.
uint32_t GetU32(const uint8_t* at) {
    return static_cast<uint32_t>(at[0]) | (static_cast<uint32_t>(at[1]) << 8) | (static_cast<uint32_t>(at[2]) << 16) |
           (static_cast<uint32_t>(at[3]) << 24);
}

std::array<uint8_t, kHeaderBytes> Header(int sampleRate, uint32_t dataBytes) {
    std::array<uint8_t, kHeaderBytes> header{};
    uint8_t* h = header.data();
    std::memcpy(h, "RIFF", 4);
    // The RIFF size leaves out its own 8-byte head: 200 bytes of data give 36 + 200 = 236.
    PutU32(h + 4, static_cast<uint32_t>(kHeaderBytes - 8) + dataBytes);
    std::memcpy(h + 8, "WAVEfmt ", 8);
    PutU32(h + 16, 16);  // the size of the format chunk
    PutU16(h + 20, 1);   // PCM
    PutU16(h + 22, 1);   // mono
    PutU32(h + 24, static_cast<uint32_t>(sampleRate));
    PutU32(h + 28, static_cast<uint32_t>(sampleRate) * 2);
    PutU16(h + 32, 2);   // bytes per frame
    PutU16(h + 34, 16);  // bits per sample
    std::memcpy(h + 36, "data", 4);
    PutU32(h + 40, dataBytes);
    return header;
}

}  // namespace

WavWriter::~WavWriter() { Close(nullptr); }

// Finishes any file still open before starting the next, so one writer can be reused. The counters
// and flags restart here too.
bool WavWriter::Open(const std::filesystem::path& file, int sampleRate, std::string* error) {
    Close(nullptr);
    path_ = file;
    samples_ = clipped_ = 0;
    failed_ = closedOk_ = false;
    file_ = std::fopen(file.c_str(), "wb");
    if (!file_) {
        if (error) *error = "cannot write " + file.string() + ": " + std::strerror(errno);
        return false;
    }
    const auto header = Header(sampleRate, 0);
    if (std::fwrite(header.data(), 1, header.size(), file_) != header.size()) failed_ = true;
    return true;
}

void WavWriter::Append(std::span<const float> samples) {
    if (!file_ || samples.empty()) return;
    block_.resize(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        // NaN and infinity become silence and are not counted as clipped, because lround has no
        // usable result for them.
        float s = std::isfinite(samples[i]) ? samples[i] : 0.0f;
        if (s > 1.0f || s < -1.0f) {
            ++clipped_;
            s = std::clamp(s, -1.0f, 1.0f);
        }
        // Scaling by 32767 keeps both ends in range: 1 gives 32767, -1 gives -32767 and 0.5
        // (16383.5) rounds away from zero to 16384.
        block_[i] = static_cast<int16_t>(std::lround(s * 32767.0f));
    }
    // A run longer than the format can state keeps its first ~27 hours.
    const uint64_t room = kMaxDataBytes / 2 > samples_ ? kMaxDataBytes / 2 - samples_ : 0;
    const size_t count = static_cast<size_t>(std::min<uint64_t>(room, block_.size()));
    // Little-endian on every machine this builds for; the header is written byte by byte.
    if (count > 0 && std::fwrite(block_.data(), sizeof(int16_t), count, file_) != count) failed_ = true;
    samples_ += count;
}

// Without an open file this only repeats the stored result. A writer that was never opened returns
// false but leaves *error alone, as it has no path to name.
bool WavWriter::Close(std::string* error) {
    if (!file_) {
        if (!closedOk_ && error && !path_.empty()) *error = "writing " + path_.string() + " failed";
        return closedOk_;
    }
    // The rate was written at Open; only the two sizes change.
    const uint32_t dataBytes = static_cast<uint32_t>(samples_ * 2);
    uint8_t riff[4];
    uint8_t data[4];
    PutU32(riff, static_cast<uint32_t>(kHeaderBytes - 8) + dataBytes);
    PutU32(data, dataBytes);
    // The offsets 4 and 40 are the RIFF and data sizes laid down by Header. After an earlier
    // failed write the chain stops at once and the sizes stay zero.
    bool ok = !failed_ && std::fseek(file_, 4, SEEK_SET) == 0 && std::fwrite(riff, 1, 4, file_) == 4 &&
              std::fseek(file_, 40, SEEK_SET) == 0 && std::fwrite(data, 1, 4, file_) == 4;
    // fclose comes first in the expression so that the file is closed even when ok is already
    // false. It also flushes buffered data, so its own failure counts as a failed write.
    ok = std::fclose(file_) == 0 && ok;
    file_ = nullptr;
    closedOk_ = ok;
    if (!ok && error) *error = "writing " + path_.string() + " failed";
    return ok;
}

std::optional<WavSound> ReadWav(const std::filesystem::path& file, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<WavSound> {
        if (error) *error = file.string() + ": " + why;
        return std::nullopt;
    };
    std::ifstream in(file, std::ios::binary);
    if (!in) return fail("cannot be read");
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        return fail("not a WAV file");
    }
    WavSound sound;
    int bits = 0;
    bool pcm = false;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const uint32_t size = GetU32(&bytes[at + 4]);
        const size_t body = at + 8;
        // Compared by subtraction, which cannot wrap: the loop condition guarantees that body is
        // at most bytes.size().
        if (size > bytes.size() - body) return fail("a chunk runs past the end of the file");
        if (std::memcmp(&bytes[at], "fmt ", 4) == 0 && size >= 16) {
            pcm = GetU16(&bytes[body]) == 1;
            sound.channels = GetU16(&bytes[body + 2]);
            sound.sampleRate = static_cast<int>(GetU32(&bytes[body + 4]));
            bits = GetU16(&bytes[body + 14]);
        } else if (std::memcmp(&bytes[at], "data", 4) == 0) {
            // The format chunk must come before the data chunk; otherwise pcm is still false here
            // and the file is refused.
            if (!pcm || bits != 16 || sound.channels < 1 || sound.sampleRate <= 0) {
                return fail("only 16-bit PCM is read");
            }
            const size_t frame = 2 * static_cast<size_t>(sound.channels);
            sound.samples.reserve(size / frame);
            // Steps a whole frame at a time and reads its first two bytes: in stereo, frame is 4
            // and the second channel is skipped. An incomplete last frame is dropped.
            for (size_t i = 0; i + frame <= size; i += frame) {
                const auto value = static_cast<int16_t>(GetU16(&bytes[body + i]));
                sound.samples.push_back(static_cast<float>(value) / 32767.0f);
            }
            return sound;
        }
        // A 5-byte chunk with its body at 20 ends at 25, so the next one starts at 26. Unknown
        // chunks are stepped over the same way.
        at = body + size + (size & 1);  // chunks are padded to an even size
    }
    return fail("no sound data");
}

}  // namespace Lumora
