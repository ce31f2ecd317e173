/*
 * Converts between float samples and 16-bit PCM wave files. Write builds a 44-byte header and the
 * samples in memory and stores them in one call. Read walks the chunks, skips those it doesn't
 * know and returns at the first data chunk, so the format must come before it. The Put and Get
 * helpers store the low byte first whatever the host's byte order.
 */
#include "platform/audio/WaveFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/Files.h"

namespace gn {

namespace {
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
// The top byte is made unsigned before the shift, since 128 or more would not fit a signed int.
uint32_t Get32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t Get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
}  // namespace

bool WaveFile::Write(const std::string& path, std::string* error) const {
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The size counts what follows this field: the 44-byte header less its first 8 bytes, plus the
    // data.
    Put32(out, 36 + dataBytes);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, static_cast<uint16_t>(channels));
    Put32(out, static_cast<uint32_t>(sampleRate));
    Put32(out, static_cast<uint32_t>(sampleRate * channels * 2));
    Put16(out, static_cast<uint16_t>(channels * 2));
    Put16(out, 16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    Put32(out, dataBytes);
    for (float s : samples)
        Put16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f))));
    return Files::WriteAtomic(path, out.data(), out.size(), error);
}

std::optional<WaveFile> WaveFile::Read(const std::string& path, std::string* error) {
    auto bytes = Files::ReadAllBytes(path, error);
    if (!bytes) return std::nullopt;
    auto fail = [&](const char* problem) -> std::optional<WaveFile> {
        if (error) *error = path + ": " + problem;
        return std::nullopt;
    };
    const std::vector<uint8_t>& b = *bytes;
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
        return fail("not a wave file");
    WaveFile w;
    bool haveFormat = false;
    for (size_t at = 12; at + 8 <= b.size();) {
        uint32_t size = Get32(&b[at + 4]);
        const uint8_t* body = &b[at + 8];
        // Subtracting from the file size, rather than adding to the offset, cannot overflow on a
        // huge chunk size.
        if (size > b.size() - at - 8) return fail("truncated chunk");
        if (std::memcmp(&b[at], "fmt ", 4) == 0 && size >= 16) {
            if (Get16(body) != 1 || Get16(body + 14) != 16) return fail("only 16-bit PCM is read");
            w.channels = Get16(body + 2);
            w.sampleRate = static_cast<int>(Get32(body + 4));
            // Zero channels counts as having no format.
            haveFormat = w.channels > 0;
        } else if (std::memcmp(&b[at], "data", 4) == 0) {
            if (!haveFormat) return fail("data before format");
            // An odd last byte is dropped.
            w.samples.resize(size / 2);
            for (size_t i = 0; i < w.samples.size(); ++i)
                w.samples[i] = static_cast<float>(static_cast<int16_t>(Get16(body + 2 * i))) / 32767.0f;
            return w;
        }
        // Chunks are padded to an even size: one of 5 bytes advances by 14.
        at += 8 + size + (size & 1);
    }
    return fail("no sound data");
}

}  // namespace gn
