// Sound costs: synthesizing every authored sound and song (sounds at start-up, each song on
// a worker thread when it is first played), next to one sine per produced sample; handing
// the longest song to the mixer (what the frame of its first play pays), next to copying
// its bytes; and mixing 32 playing 3D sources through the OpenAL mixer per second of
// output, next to a plain summing loop over the same clips.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>

#include "BenchReport.h"
#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/World.h"

namespace gn {
namespace {

constexpr int kSources = 32;
constexpr int kRate = AudioDevice::OutputRate;

// Unloads first, so that a repeated call has to produce the clips again instead of finding them
// loaded. The returned total also sizes the buffer of the sine baseline.
size_t LoadEverything() {
    AudioClip::UnloadAllForTests();
    size_t samples = 0;
    for (const char* folder : {"sounds", "music"})
        for (const AudioClip* c : AudioClip::LoadFolder(folder)) samples += c->Data().size();  // waits for the songs
    return samples;
}

// Needs at least one clip in the music folder, as the pointer is used without a check. The Data()
// call waits for the samples, so synthesis does not leak into the callers' timed loops.
const AudioClip& LongestSong() {
    const AudioClip* longest = nullptr;
    for (const AudioClip* c : AudioClip::LoadFolder("music"))
        if (!longest || c->Samples() > longest->Samples()) longest = c;
    longest->Data();
    return *longest;
}

void BM_HandTheLongestSongToTheMixer(benchmark::State& state) {
    const AudioClip& song = LongestSong();
    AudioDevice& device = AudioDevice::Get();
    for (auto _ : state) {
        // Dropping the buffer and zeroing the handle makes BufferOf do the whole hand-over in each
        // iteration. The release is therefore part of the measured time.
        if (song.deviceBuffer) {
            device.ReleaseBuffer(song.deviceBuffer);
            song.deviceBuffer = 0;
        }
        benchmark::DoNotOptimize(device.BufferOf(song));
    }
    state.counters["seconds"] = song.Length();
}
BENCHMARK(BM_HandTheLongestSongToTheMixer)->Unit(benchmark::kMillisecond);

void BM_CopyTheLongestSongsBytes(benchmark::State& state) {
    // The 16-bit samples are fetched and the target allocated before the loop, leaving just the
    // copy to be timed.
    const std::vector<int16_t>& pcm = LongestSong().Pcm16();
    std::vector<int16_t> copy(pcm.size());
    for (auto _ : state) {
        std::copy(pcm.begin(), pcm.end(), copy.begin());
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(BM_CopyTheLongestSongsBytes)->Unit(benchmark::kMillisecond);

// The reporter keeps real time, so waiting for songs made on the worker thread counts here too.
void BM_SynthesizeAllSounds(benchmark::State& state) {
    size_t samples = 0;
    for (auto _ : state) samples = LoadEverything();
    state.counters["samples"] = static_cast<double>(samples);
}
BENCHMARK(BM_SynthesizeAllSounds)->Unit(benchmark::kMillisecond);

void BM_OneSinePerSample(benchmark::State& state) {
    std::vector<float> out(LoadEverything());
    for (auto _ : state) {
        float phase = 0.0f;
        for (float& s : out) {
            s = std::sin(phase);
            // About 100 samples make one turn. Wrapping keeps the phase small, so float steps stay
            // accurate: after 101 steps 6.3327 becomes about 0.0495.
            phase += 0.0627f;
            if (phase > 6.2831853f) phase -= 6.2831853f;
        }
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_OneSinePerSample)->Unit(benchmark::kMillisecond);

// Both mixing benchmarks index this list modulo its size, so they play the same clips: 32 sources
// over 8 names use each one four times.
const char* const kPlayed[] = {"sounds/flamethrower_loop", "sounds/zombie_groan_1", "sounds/zombie_groan_2",
                               "sounds/zombie_groan_3", "sounds/explosion", "sounds/shot_shotgun",
                               "sounds/wave_start", "music/fight"};

// 32 looping sources around a listener, as in a busy fight.
struct Busy {
    World world;
    Busy() {
        GameObject* ears = GameObject::Create("Camera");
        ears->AddComponent<AudioListener>();
        for (int i = 0; i < kSources; ++i) {
            GameObject* g = GameObject::Create("Speaker");
            // The speakers form a spiral, 0.7 rad apart and from 2 to 33 m out, so direction and
            // distance differ for each of them.
            float a = static_cast<float>(i) * 0.7f;
            g->GetTransform()->SetPosition({std::cos(a) * (2.0f + i), 0.0f, std::sin(a) * (2.0f + i)});
            auto* s = g->AddComponent<AudioSource>();
            s->clip = &AudioClip::Load(kPlayed[i % std::size(kPlayed)]);
            s->loop = true;
            s->spatialBlend = 1.0f;
            // From 0.9 to 1.21, which gives the mixer resampling work that the plain sum does not
            // have.
            s->pitch = 0.9f + 0.01f * static_cast<float>(i);
            s->volume = 0.5f;
            s->Play();
        }
        // The timed loop only renders and never runs a frame, so the sources have to be taken up
        // by the world here.
        world.Frame(1.0f / 60.0f);
    }
};

void BM_Mix32SourcesOneSecond(benchmark::State& state) {
    Busy busy;
    std::vector<float> out(1024 * 2);
    for (auto _ : state) {
        // Whole blocks of 1024 stereo frames, rounded up: a rate of 48000 would take 47 blocks, or
        // 48128 frames.
        for (int done = 0; done < kRate; done += 1024) AudioDevice::Get().Render(out.data(), 1024);
        benchmark::DoNotOptimize(out.data());
    }
    // Shows how many voices were really playing; a value below 32 means the time covers less work
    // than the name says.
    state.counters["voices"] = World::Current()->GetSystem<AudioSystem>().PlayingVoices();
}
BENCHMARK(BM_Mix32SourcesOneSecond)->Unit(benchmark::kMillisecond);

// The floor: 32 clips summed into stereo with a gain per side, no resampling or filtering.
void BM_PlainSum32ClipsOneSecond(benchmark::State& state) {
    std::vector<const std::vector<float>*> clips;
    for (int i = 0; i < kSources; ++i) clips.push_back(&AudioClip::Load(kPlayed[i % std::size(kPlayed)]).Data());
    std::vector<float> out(static_cast<size_t>(kRate) * 2);
    // Read positions live outside the timed loop, so each iteration goes on where the last one
    // stopped, as looping sources do.
    std::vector<size_t> at(kSources, 0);
    for (auto _ : state) {
        std::fill(out.begin(), out.end(), 0.0f);
        for (int c = 0; c < kSources; ++c) {
            const auto& clip = *clips[static_cast<size_t>(c)];
            // The gains of a clip always add up to 1, moving from 0.3 / 0.7 for the first to 0.61
            // / 0.39 for the last.
            float left = 0.3f + 0.01f * c, right = 0.7f - 0.01f * c;
            size_t& pos = at[static_cast<size_t>(c)];
            for (int f = 0; f < kRate; ++f) {
                float s = clip[pos];
                // Wraps right after the read, so pos is valid for the next one. This relies on
                // clips not being empty.
                if (++pos == clip.size()) pos = 0;
                out[2 * f] += s * left;
                out[2 * f + 1] += s * right;
            }
        }
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_PlainSum32ClipsOneSecond)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gn

// Both flags are set before the first benchmark asks for the audio device. The names given to
// Nanos and PrintRatio must match the registered ones exactly; a benchmark that did not run reads
// as 0.
int main(int argc, char** argv) {
    gn::Log::SetQuiet(true);
    gn::Application::isHeadless = true;
    return gn::bench::RunWithRatios(argc, argv, [](gn::bench::RatioReporter& r) {
        double synth = r.Nanos("BM_SynthesizeAllSounds") / 1e6;
        double mix = r.Nanos("BM_Mix32SourcesOneSecond") / 1e6;
        double upload = r.Nanos("BM_HandTheLongestSongToTheMixer") / 1e6;
        std::printf("synthesis of every authored sound and song: %.1f ms (songs on a worker thread)\n", synth);
        r.PrintRatio("synthesis / one sine per sample", "BM_SynthesizeAllSounds", "BM_OneSinePerSample", "< 20");
        std::printf("handing the longest song to the mixer on its first play: %.1f ms (a frame is 16.7 ms)\n", upload);
        r.PrintRatio("song hand-over / copying its bytes", "BM_HandTheLongestSongToTheMixer", "BM_CopyTheLongestSongsBytes",
                     "< 8");
        // Milliseconds per 1000 ms of sound, so dividing by 10 gives percent: 25 ms is 2.5%.
        std::printf("mixing %d playing 3D sources: %.2f ms per second of audio (%.2f%% of one core)\n", gn::kSources, mix,
                    mix / 10.0);
        r.PrintRatio("OpenAL mix / plain sum of 32 clips", "BM_Mix32SourcesOneSecond", "BM_PlainSum32ClipsOneSecond",
                     "< 20");
    });
}
