// The audio callback's cost: 32 voices (a mix of mono and stereo, some resampled) and a looping
// music track mixed into one 512-frame device buffer (10.7 ms of sound). The label reports the
// share of the buffer's duration the mix took, which must stay well under 1 %. The second run
// mixes the same through a music cross-fade that never ends: two tracks, each on its own ramp.

#include "engine/audio/Mixer.h"
#include "engine/audio/SdlAudioDevice.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

namespace {

using namespace Engine;

SoundBuffer Tone(float hz, double seconds, int channels) {
    SoundBuffer buffer;
    buffer.channels = channels;
    const auto frames = static_cast<std::size_t>(seconds * SoundBuffer::SampleRate);
    for (std::size_t i = 0; i < frames; ++i) {
        const float s = 0.02f * std::sin(6.2831853f * hz * static_cast<float>(i) / SoundBuffer::SampleRate);
        for (int c = 0; c < channels; ++c) {
            buffer.samples.push_back(s);
        }
    }
    return buffer;
}

void BM_MixThirtyTwoVoices(benchmark::State& state) {
    const SoundBuffer mono = Tone(440.0f, 30.0, 1);
    const SoundBuffer stereo = Tone(660.0f, 30.0, 2);
    const SoundBuffer music = Tone(220.0f, 8.0, 2);
    const SoundBuffer next = Tone(330.0f, 8.0, 2);
    const bool crossFading = state.range(0) != 0;
    std::unique_ptr<Mixer> mixer;
    // A fresh mixer every 2000 buffers (21 s), before the 30 s voices end.
    const auto restart = [&] {
        mixer = std::make_unique<Mixer>();
        mixer->PlayMusic(&music, 0.0f);
        if (crossFading) {
            mixer->PlayMusic(&next, 1000.0f);
        }
        for (int i = 0; i < Mixer::MaxVoices; ++i) {
            mixer->Play(i % 2 == 0 ? mono : stereo,
                        {.volume = 0.8f,
                         .pan = static_cast<float>(i % 5) * 0.4f - 0.8f,
                         .pitch = i % 3 == 0 ? 1.0f : 1.0f + 0.01f * static_cast<float>(i)});
        }
    };
    restart();
    std::vector<float> out(2 * SdlAudioDevice::BufferFrames);
    double seconds = 0.0;
    int buffers = 0;
    for (auto _ : state) {
        if (++buffers % 2000 == 0) {
            state.PauseTiming();
            restart();
            state.ResumeTiming();
        }
        const auto start = std::chrono::steady_clock::now();
        mixer->Render(out.data(), SdlAudioDevice::BufferFrames);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(out.data());
    }
    if (mixer->ActiveVoices() != Mixer::MaxVoices) {
        state.SkipWithError("voices ended during the run");
    }
    const double buffer = static_cast<double>(SdlAudioDevice::BufferFrames) / Mixer::SampleRate;
    const double share = seconds / static_cast<double>(state.iterations()) / buffer;
    state.counters["share_of_buffer_pct"] = 100.0 * share;
}
BENCHMARK(BM_MixThirtyTwoVoices)->ArgName("crossfade")->Arg(0)->Arg(1);

} // namespace
