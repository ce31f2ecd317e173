// sound-preview: synthesizes sound and music definitions and writes, for each, a wave file
// and a picture (waveform over a spectrogram) to look at, prints length, loudness and
// synthesis time, and with --play plays them on the sound card.
//   sound-preview sounds/explosion music/menu --out previews
//   sound-preview --all --out previews
#include <CLI/CLI.hpp>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <complex>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "platform/Application.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioLevels.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/WaveFile.h"
#include "platform/core/AssetError.h"
#include "platform/core/World.h"

namespace {

using Complex = std::complex<float>;

// In-place radix-2 transform. The size must be a power of two, since each pass halves or doubles
// block lengths. The result is not scaled by the size, so callers divide it themselves.
void Fft(std::vector<Complex>& a) {
    const size_t n = a.size();
    // Puts the input in bit-reversed order, which the passes below rely on. j counts up with its
    // carry running from the top bit down: for n = 8 it goes 4, 2, 6, 1, 5, 3, 7. Swapping only
    // when i < j keeps a pair from being swapped back.
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    // Joins pairs of finished half-length transforms into one of length len, until a single block
    // spans the whole array. w turns by one step for each k.
    for (size_t len = 2; len <= n; len <<= 1) {
        float angle = -6.2831853f / static_cast<float>(len);
        Complex step(std::cos(angle), std::sin(angle));
        for (size_t i = 0; i < n; i += len) {
            Complex w(1.0f, 0.0f);
            for (size_t k = 0; k < len / 2; ++k) {
                Complex u = a[i + k], v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                w *= step;
            }
        }
    }
}

// Waveform strip on top, spectrogram below (frequency on a log scale, 30 Hz to 16 kHz).
bool WritePicture(const gn::AudioClip& clip, const std::string& path) {
    // Each column of the picture stands for kHop samples, so 44100 samples give 172 columns. The
    // transform is longer than the hop, so neighbouring columns overlap.
    constexpr int kFft = 2048, kHop = 256, kWave = 80, kSpectrum = 256;
    const auto& s = clip.Data();
    const int width = std::max(1, static_cast<int>(s.size()) / kHop);
    const int height = kWave + kSpectrum;
    std::vector<uint8_t> rgb(static_cast<size_t>(width * height * 3), 0);
    auto put = [&](int x, int y, uint8_t r, uint8_t g, uint8_t b) {
        uint8_t* p = &rgb[static_cast<size_t>((y * width + x) * 3)];
        p[0] = r, p[1] = g, p[2] = b;
    };
    std::vector<Complex> frame(kFft);
    const float rate = static_cast<float>(clip.Frequency());
    for (int x = 0; x < width; ++x) {
        size_t from = static_cast<size_t>(x) * kHop;
        // Starting both at zero keeps the centre line drawn in silence: row 39 of the strip, while
        // +1 lands on row 0 and -1 on row 79.
        float lo = 0, hi = 0;
        for (size_t i = from; i < std::min(s.size(), from + kHop); ++i) lo = std::min(lo, s[i]), hi = std::max(hi, s[i]);
        int top = static_cast<int>((1.0f - hi) * 0.5f * (kWave - 1)), bottom = static_cast<int>((1.0f - lo) * 0.5f * (kWave - 1));
        for (int y = top; y <= bottom; ++y) put(x, y, 120, 200, 255);
        for (int i = 0; i < kFft; ++i) {
            // The window is centred on the column's first sample. Before the clip's start the
            // unsigned index wraps to a huge value, so the one check below gives zeros at both
            // ends.
            size_t k = from + static_cast<size_t>(i) - kFft / 2;
            float v = k < s.size() ? s[k] : 0.0f;
            // The Hann taper fades the frame's edges to zero, so the cut ends don't smear energy
            // over other frequencies.
            float hann = 0.5f - 0.5f * std::cos(6.2831853f * static_cast<float>(i) / kFft);
            frame[static_cast<size_t>(i)] = Complex(v * hann, 0.0f);
        }
        Fft(frame);
        for (int y = 0; y < kSpectrum; ++y) {
            // The top row is 16 kHz and the bottom row 30 Hz, with equal ratios between rows.
            float freq = 30.0f * std::pow(16000.0f / 30.0f, static_cast<float>(kSpectrum - 1 - y) / (kSpectrum - 1));
            // The cap matters at low sample rates: at 22050 Hz, 16 kHz would be bin 1486, beyond
            // the useful half, and is held at 1023.
            size_t bin = std::min<size_t>(kFft / 2 - 1, static_cast<size_t>(freq / rate * kFft));
            // A full-scale sine under the Hann window peaks near kFft / 4, so it reads about 0 dB.
            // The small addend keeps silence from taking the log of zero.
            float db = 20.0f * std::log10(std::abs(frame[bin]) / (kFft / 4) + 1e-6f);
            // Maps -80 to 0 dB onto 0 to 1, drawn from dark blue through orange to yellow.
            float u = std::clamp((db + 80.0f) / 80.0f, 0.0f, 1.0f);
            put(x, kWave + y, static_cast<uint8_t>(255 * std::min(1.0f, u * 1.6f)), static_cast<uint8_t>(255 * u * u),
                static_cast<uint8_t>(255 * std::max(0.0f, 0.5f - u)));
        }
    }
    return stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3) != 0;
}

// Blocks until the clip has finished. The world is stepped by the real time elapsed, since a sleep
// may last longer than the 10 ms asked for.
void Play(const gn::AudioClip& clip) {
    gn::World world;
    auto* source = gn::GameObject::Create("Preview")->AddComponent<gn::AudioSource>();
    source->clip = &clip;
    source->Play();
    auto last = std::chrono::steady_clock::now();
    while (source->IsPlaying()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        auto now = std::chrono::steady_clock::now();
        world.Frame(std::chrono::duration<float>(now - last).count());
        last = now;
    }
}

}  // namespace

// Exits with 2 when a definition fails to load or no clip was chosen, and with 1 when an output
// can't be written.
int main(int argc, char** argv) {
    CLI::App cli{"Synthesizes sound and music definitions into wave files and pictures"};
    std::vector<std::string> names;
    std::string out = "sound-previews";
    std::string assets;
    bool all = false, play = false;
    cli.add_option("names", names, "Clips such as sounds/explosion or music/menu");
    cli.add_option("--out", out, "Folder for the .wav and .png files (default sound-previews)");
    cli.add_option("--assets-dir", assets, "The game's assets folder");
    cli.add_flag("--all", all, "Every definition under sounds/ and music/");
    cli.add_flag("--play", play, "Also play each clip on the sound card");
    CLI11_PARSE(cli, argc, argv);
    gn::Log::SetQuiet(true);
    if (!assets.empty()) gn::Files::SetAssetsPath(assets);
    // Set before a world is created in Play; only --play leaves headless mode.
    gn::Application::isHeadless = !play;

    // Everything is loaded before the output folder is made, so a bad name stops the run with
    // nothing written. A clip both named and covered by --all is listed twice.
    std::vector<const gn::AudioClip*> clips;
    try {
        if (all)
            for (const char* folder : {"sounds", "music"})
                for (auto* c : gn::AudioClip::LoadFolder(folder)) clips.push_back(c);
        for (auto& n : names) clips.push_back(&gn::AudioClip::Load(n));
    } catch (const gn::AssetError& e) {
        std::fprintf(stderr, "sound-preview: %s\n", e.what());
        return 2;
    }
    if (clips.empty()) {
        std::fprintf(stderr, "sound-preview: name some clips or give --all (see --help)\n");
        return 2;
    }
    std::filesystem::create_directories(out);
    double total = 0;
    std::printf("%-28s %8s %7s %7s %9s\n", "clip", "seconds", "peak", "rms", "synth ms");
    for (const gn::AudioClip* c : clips) {
        // Only the last part of the name is kept: sounds/explosion becomes explosion.wav and
        // explosion.png in the output folder.
        std::string base = gn::Files::Join(out, std::filesystem::path(c->Name()).filename().string());
        std::string error;
        // The picture is tried only once the wave file is written, and the first failure ends the
        // run.
        if (!gn::WaveFile{1, c->Frequency(), c->Data()}.Write(base + ".wav", &error) || !WritePicture(*c, base + ".png")) {
            std::fprintf(stderr, "sound-preview: cannot write %s: %s\n", base.c_str(), error.c_str());
            return 1;
        }
        auto l = gn::AudioLevels::Measure(c->Data(), c->Frequency());
        std::printf("%-28s %8.3f %7.3f %7.3f %9.2f\n", c->Name().c_str(), c->Length(), l.peak, l.rms,
                    c->SynthesisSeconds() * 1000);
        total += c->SynthesisSeconds();
        if (play) Play(*c);
    }
    std::printf("synthesis in all: %.1f ms; files in %s/\n", total * 1000, out.c_str());
    return 0;
}
