#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/audio/audio.h"
#include "engine/audio/synth/presets.h"
#include "engine/core/core.h"

namespace {

// Every take of every synthesised preset, made once (what a run pays if it uses them all).
void BM_AudioPresetLibrary(benchmark::State& state) {
  size_t frames = 0;
  for (auto _ : state) {
    eng::SoundBank bank;
    for (std::string_view name : eng::SoundBank::names())
      for (const eng::ClipHandle& c : bank.clips(name)) frames += c->frames();
    benchmark::DoNotOptimize(frames);
  }
  state.counters["clip_seconds"] = static_cast<double>(frames) / state.iterations() / eng::synth::kRate;
}
BENCHMARK(BM_AudioPresetLibrary)->Unit(benchmark::kMillisecond);

// One second of headless mixing (60 frames) of 32 looping sources placed around the listener,
// written as a capture so every sample is really mixed.
void BM_AudioMix32Sources(benchmark::State& state) {
  eng::log().setEcho(false);
  eng::Runtime rt;
  auto& audio = rt.system<eng::AudioSystem>();
  rt.createEntity("ears").addComponent<eng::AudioListener>();
  const auto names = eng::SoundBank::names();
  for (int i = 0; i < 32; ++i) {
    eng::Entity& e = rt.createEntity("source");
    e.transform().setPosition({static_cast<float>(i % 8) * 3 - 10, 0, static_cast<float>(i / 8) * 4 - 6});
    auto& s = e.addComponent<eng::AudioSource>();
    s.clip = audio.clip(names[i % names.size()], i);
    s.loop = true;
    s.spatial.blend = 1;
    s.pitch = 0.8f + 0.02f * i;
    s.play();
  }
  audio.startCapture("/dev/null");
  for (auto _ : state)
    for (int f = 0; f < 60; ++f) rt.frame(1.f / 60.f);
  audio.stopCapture();
}
BENCHMARK(BM_AudioMix32Sources)->Unit(benchmark::kMillisecond);

// One survivor line spoken by espeak-ng, uncached.
void BM_SpeechLine(benchmark::State& state) {
  eng::Speech speech;
  int n = 0;
  for (auto _ : state) {
    auto clip = speech.say("default", "Please let me through, I am not sick. " + std::to_string(n++));
    benchmark::DoNotOptimize(clip);
  }
}
BENCHMARK(BM_SpeechLine)->Unit(benchmark::kMillisecond);

// What the frame pays when a survivor speaks a line it asked for on release: the worker has made
// it meanwhile (a walk to the gate takes seconds; 50 ms are given here), so say() only takes it.
void BM_SpeechLinePrefetched(benchmark::State& state) {
  eng::Speech speech;
  int n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const std::string line = "Please let me through, I am not sick. " + std::to_string(n++);
    speech.prefetch("default", line);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    state.ResumeTiming();
    auto clip = speech.say("default", line);
    benchmark::DoNotOptimize(clip);
  }
}
BENCHMARK(BM_SpeechLinePrefetched)->Unit(benchmark::kMicrosecond)->Iterations(40);

}  // namespace
