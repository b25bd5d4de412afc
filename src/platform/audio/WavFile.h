#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Lumora {

// Writes mono 16-bit PCM WAV, block by block, so that an hour of sound never sits in memory.
// Samples are floats in -1..1; louder ones are held at full scale (as a sound device clips
// them) and counted. The sizes in the header are written by Close, which a long run reaches
// only at its end: until then the file reads as empty to most players.
class WavWriter {
public:
    WavWriter() = default;
    ~WavWriter();
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    // False (and why in *error) when the file cannot be made.
    bool Open(const std::filesystem::path& file, int sampleRate, std::string* error);
    bool IsOpen() const { return file_ != nullptr; }
    void Append(std::span<const float> samples);
    // Writes the header's sizes and closes the file; false when any write failed. A second call
    // does nothing and returns the first one's answer.
    bool Close(std::string* error);

    uint64_t SampleCount() const { return samples_; }
    uint64_t ClippedCount() const { return clipped_; }

private:
    std::FILE* file_ = nullptr;
    std::filesystem::path path_;
    uint64_t samples_ = 0;
    uint64_t clipped_ = 0;
    bool failed_ = false;
    bool closedOk_ = false;
    std::vector<int16_t> block_;
};

// A WAV file read back: its first channel as floats in -1..1.
struct WavSound {
    int sampleRate = 0;
    int channels = 0;
    std::vector<float> samples;
};

// 16-bit PCM files only (what WavWriter writes); nothing (and why in *error) otherwise.
std::optional<WavSound> ReadWav(const std::filesystem::path& file, std::string* error);

}  // namespace Lumora
