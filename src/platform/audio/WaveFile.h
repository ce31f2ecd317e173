// 16-bit PCM wave files: what the preview tool and tests write clips and captured output to.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace gn {

struct WaveFile {
    int channels = 1;
    int sampleRate = 44100;
    std::vector<float> samples;  // interleaved, -1..1

    int Frames() const { return channels > 0 ? static_cast<int>(samples.size()) / channels : 0; }
    float Length() const { return sampleRate > 0 ? static_cast<float>(Frames()) / static_cast<float>(sampleRate) : 0.0f; }

    bool Write(const std::string& path, std::string* error = nullptr) const;
    // Reads 16-bit PCM files; nothing for anything else.
    static std::optional<WaveFile> Read(const std::string& path, std::string* error = nullptr);
};

}  // namespace gn
