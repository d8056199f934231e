// What saving progress costs the main thread: sets are only marked; a frame hands the changed
// entries to the writer thread; a scene load waits for the write.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/core.h"

namespace {

namespace fs = std::filesystem;

fs::path benchFile() {
  const fs::path dir = fs::temp_directory_path() / "gw-prefs-bench";
  fs::create_directories(dir);
  return dir / "prefs.json";
}

// The entries a game in progress holds beside its tags.
void fillLikeAGame(eng::Prefs& prefs) {
  prefs.setInt("DayNum", 4);
  prefs.setFloat("sensitivity", 1.5f);
  prefs.setString("Lang", "ru");
}

// A set between flushes: no disk access.
void BM_PrefsSet(benchmark::State& state) {
  eng::Prefs prefs(benchFile());
  int n = 0;
  for (auto _ : state) prefs.setInt("Tag", ++n);
  prefs.discardChanges();
}
BENCHMARK(BM_PrefsSet);

// A write waited for, as a scene load or exit waits: temporary file, sync, rename, folder sync.
void BM_PrefsFlush(benchmark::State& state) {
  eng::Prefs prefs(benchFile());
  fillLikeAGame(prefs);
  int n = 0;
  for (auto _ : state) {
    prefs.setInt("Tag", ++n);
    benchmark::DoNotOptimize(prefs.flush());
  }
}
BENCHMARK(BM_PrefsFlush)->Unit(benchmark::kMicrosecond)->UseRealTime();

// What a frame with changed entries pays: a copy of the entries handed to the writer, which
// writes the newest one while the frames go on.
void BM_PrefsFrameHandOver(benchmark::State& state) {
  eng::Prefs prefs(benchFile());
  fillLikeAGame(prefs);
  int n = 0;
  for (auto _ : state) {
    prefs.setInt("Tag", ++n);
    prefs.flushLater();
  }
  prefs.flush();  // after the timed loop
}
BENCHMARK(BM_PrefsFrameHandOver)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
