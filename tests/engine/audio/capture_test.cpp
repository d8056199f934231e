/*
 * Captures the audio mix to WAV files and checks their format, loudness, balance and
 * repeatability. A scene is set up, frames are stepped between startCapture and stopCapture, and
 * the finished file is read back and parsed. Each 1/60 s frame adds 735 sample frames at 44100 Hz,
 * so the number of frames stepped fixes the size of the file.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "audio_fixture.h"

using namespace audiotest;

namespace {

// A scratch file of this process alone, as the tests run side by side.
std::filesystem::path scratch(const std::string& name) {
  return std::filesystem::temp_directory_path() / ("gw_audio_" + std::to_string(getpid()) + "_" + name + ".wav");
}

// A file that cannot be parsed leaves everything at zero with no samples, which the format checks
// then report.
struct Wav {
  uint16_t channels = 0, bits = 0;
  uint32_t rate = 0, riffSize = 0, dataSize = 0;
  std::vector<int16_t> samples;
};

// A file that cannot be opened yields an empty vector, which readWav turns into an empty result.
std::vector<char> bytesOf(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Expects the plain layout in which a 44-byte header is followed directly by 16-bit samples; it
// does not search for chunks.
Wav readWav(const std::vector<char>& b) {
  Wav w;
  // memcpy reads fields at any alignment. The bytes are taken in the host's order, which matches
  // WAV on a little-endian machine.
  auto u16 = [&](size_t at) {
    uint16_t v;
    std::memcpy(&v, &b[at], 2);
    return v;
  };
  auto u32 = [&](size_t at) {
    uint32_t v;
    std::memcpy(&v, &b[at], 4);
    return v;
  };
  // The size is tested first, so the comparisons and the fixed header offsets below stay inside
  // the buffer.
  if (b.size() < 44 || std::memcmp(b.data(), "RIFF", 4) || std::memcmp(&b[8], "WAVEfmt ", 8)) return w;
  w.riffSize = u32(4), w.channels = u16(22), w.rate = u32(24), w.bits = u16(34), w.dataSize = u32(40);
  w.samples.resize((b.size() - 44) / 2);
  std::memcpy(w.samples.data(), &b[44], w.samples.size() * 2);
  return w;
}

// Captures one second of a scene: a drizzle on a source beside the listener and a footstep in front.
std::vector<char> captureSecond(const std::filesystem::path& path) {
  Scene s;
  s.rt.createEntity("ears").addComponent<eng::AudioListener>();
  s.entity.transform().setPosition({3, 0, 0});
  // Without full spatial blend the source would sound equally in both ears, and its place at x = 3
  // would not show in the mix.
  s.source.spatial.blend = 1;
  s.source.clip = s.audio.clip("test_drizzle");
  s.source.loop = true;
  s.source.playOnStart = true;
  EXPECT_TRUE(s.audio.startCapture(path));
  // Thirty frames on each side of the footstep make up the second, with the step starting halfway
  // through.
  frames(s.rt, 30);
  s.audio.footstep("gravel", {0, 0, 2});
  frames(s.rt, 30);
  // The capture is ended before the file is read, so the sizes in its header describe the complete
  // data.
  s.audio.stopCapture();
  return bytesOf(path);
}

}  // namespace

TEST(Capture, WritesTheMixAsSixteenBitStereo) {
  const auto path = scratch("capture");
  const Wav w = readWav(captureSecond(path));
  EXPECT_EQ(w.channels, 2);
  EXPECT_EQ(w.bits, 16);
  EXPECT_EQ(w.rate, 44100u);
  // 60 frames of 735 stereo pairs, each pair taking 2 channels * 2 bytes.
  EXPECT_EQ(w.dataSize, 44100u * 4) << "one second of frames at 1/60 s each";
  // The RIFF size leaves out the first 8 bytes of the file: 44 - 8 = 36 header bytes plus the
  // data.
  EXPECT_EQ(w.riffSize, w.dataSize + 36);
  // Stops the test on a wrong count, since the loop below reads samples in pairs and the averages
  // assume 44100 of them.
  ASSERT_EQ(w.samples.size(), 44100u * 2);

  double left = 0, right = 0;
  int loudest = 0;
  for (size_t i = 0; i < w.samples.size(); i += 2) {
    left += std::abs(w.samples[i]);
    right += std::abs(w.samples[i + 1]);
    loudest = std::max({loudest, std::abs(int(w.samples[i])), std::abs(int(w.samples[i + 1]))});
  }
  EXPECT_GT(left / 44100, 100) << "not silence";
  EXPECT_GT(right, left * 1.5) << "the drizzle sits to the listener's right";
  EXPECT_LT(loudest, 32767) << "nothing clips";
  std::filesystem::remove(path);
}

TEST(Capture, HeadlessCaptureIsRepeatable) {
  // Whole files are compared, and each call builds its own scene, so a difference in any byte of
  // the mix or header fails.
  EXPECT_EQ(captureSecond(scratch("a")), captureSecond(scratch("b")));
  std::filesystem::remove(scratch("a"));
  std::filesystem::remove(scratch("b"));
}

// Both figures are in 16-bit sample steps and cover the two channels together.
struct Levels {
  int peak;     // of 32767
  double mean;  // mean absolute sample
};

// Captures half a second of the scene as it stands.
Levels captureHalfSecond(Scene& s) {
  const auto path = scratch("levels");
  s.audio.startCapture(path);
  frames(s.rt, 30);
  s.audio.stopCapture();
  const Wav w = readWav(bytesOf(path));
  std::filesystem::remove(path);
  Levels l{0, 0};
  for (int16_t v : w.samples) l.peak = std::max(l.peak, std::abs(int(v))), l.mean += std::abs(int(v));
  // An empty capture keeps a mean of 0 instead of dividing by zero.
  if (!w.samples.empty()) l.mean /= w.samples.size();
  return l;
}

TEST(Capture, MuteVolumeAndPauseReachTheMix) {
  // Muting and zero volume silence the source while its clock runs on to 0.5 s; the two kinds of
  // pause silence it and hold the clock at 0.
  struct Case {
    const char* name;
    std::function<void(Scene&)> change;
    bool heard;
    float timeAfter;  // seconds into the clip after half a second
  };
  const Case cases[] = {
      {"playing", [](Scene&) {}, true, 0.5f},
      {"muted", [](Scene& s) { s.source.mute = true; }, false, 0.5f},
      {"volume 0", [](Scene& s) { s.source.volume = 0; }, false, 0.5f},
      {"paused", [](Scene& s) { s.source.pause(); }, false, 0},
      {"game paused", [](Scene& s) { s.audio.setPaused(true); }, false, 0},
  };
  for (const Case& c : cases) {
    Scene s;
    s.source.clip = sineClip(1.f);
    // Playing comes before the change, so that pausing acts on a source already started. The clip
    // lasts 1 s and cannot run out within the half second captured.
    s.source.play();
    c.change(s);
    EXPECT_EQ(captureHalfSecond(s).mean > 100, c.heard) << c.name;
    EXPECT_NEAR(s.source.time(), c.timeAfter, 1e-4f) << c.name;
  }
}

TEST(Capture, CrowdedMixIsHeldUnderFullScale) {
  Scene s;
  for (int i = 0; i < 40; ++i) {
    auto& src = s.rt.createEntity("crowd").addComponent<eng::AudioSource>();
    src.clip = s.audio.clip("test_boom", i);
    src.play();
  }
  const Levels l = captureHalfSecond(s);
  EXPECT_LT(l.peak, 32767) << "forty booms at once still do not clip";
  // The lower bound keeps the test from passing on a mix that avoids clipping by being turned down
  // to almost nothing.
  EXPECT_GT(l.mean, 3000) << "and are loud";
}

TEST(Capture, UnwritablePathIsRefused) {
  // Log capture has to begin before the refused call for its message to be found.
  eng::log().startCapture();
  Scene s;
  EXPECT_FALSE(s.audio.startCapture("/nonexistent-dir/x.wav"));
  EXPECT_FALSE(s.audio.capturing());
  EXPECT_TRUE(eng::log().contains("cannot write the capture file"));
  eng::log().stopCapture();
}
