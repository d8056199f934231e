#include <gtest/gtest.h>

#include <algorithm>

#include "audio_fixture.h"

using namespace audiotest;

TEST(Mixer, PlacementFollowsSideAndDistance) {
  const eng::ListenerPose ears{{0, 0, 0}, {1, 0, 0}};
  const eng::Spatial flat{0, 1, 500}, world{1, 1, 500};
  struct Case {
    eng::Vec3 at;
    eng::Spatial spatial;
    float left, right;
  };
  for (const Case c : {Case{{5, 0, 0}, flat, 1, 1}, Case{{1, 0, 0}, world, 0.3f, 1}, Case{{-1, 0, 0}, world, 1, 0.3f},
                       Case{{0, 0, 4}, world, 0.25f, 0.25f}, Case{{0, 0, 0.2f}, world, 1, 1},
                       Case{{0, 0, 2000}, world, 0.002f, 0.002f}}) {
    const eng::Placement p = eng::place(ears, c.at, 1, c.spatial);
    EXPECT_NEAR(p.left, c.left, 1e-4f) << c.at.x << "," << c.at.z;
    EXPECT_NEAR(p.right, c.right, 1e-4f) << c.at.x << "," << c.at.z;
  }
}

TEST(Mixer, MixedAndSilentVoicesEndAlike) {
  // A looping and a one-off voice, at an awkward pitch, stepped in uneven blocks.
  for (bool loop : {false, true}) {
    eng::Voice heard(sineClip(0.3f, 22050), loop), silent(sineClip(0.3f, 22050), loop);
    std::vector<float> out(2 * 1000);
    for (size_t n : {735u, 1000u, 1u, 999u, 735u, 1000u, 1000u}) {
      heard.mix(out.data(), n, 1.37f, {1, 1});
      silent.skip(n, 1.37f);
      ASSERT_EQ(heard.position(), silent.position()) << (loop ? "loop" : "once");
      ASSERT_EQ(heard.done(), silent.done());
    }
  }
}

TEST(Mixer, ResamplesAClipToItsPitch) {
  // A 22050 Hz clip at pitch 1 lasts as long in the mix as it does on its own.
  eng::Voice v(sineClip(0.1f, 22050, 441), false);
  std::vector<float> out(2 * 4410 + 200, 0.f);
  v.mix(out.data(), 4410 + 100, 1, {1, 1});
  int crossings = 0;
  for (size_t i = 1; i < 4410; ++i) crossings += (out[2 * i] >= 0) != (out[2 * (i - 1)] >= 0);
  EXPECT_NEAR(crossings, 88, 1) << "441 Hz for 0.1 s crosses zero 88 times";
  EXPECT_EQ(out[2 * 4420], 0.f) << "nothing after the end";
}

TEST(Mixer, ClipsKeepSixteenBitSamplesAndMixThemAtTheirLevel) {
  // Stored in 16 bits: within half a step of what was made, full scale at +-1, beyond it clamped.
  const std::vector<float> made = {0.f, 0.5f, -0.25f, 1.f, -1.f, 1.7f, -3.f, 0.123456f};
  const eng::ClipHandle clip = eng::makeClip("levels", 8, made);
  ASSERT_EQ(clip->frames(), made.size());
  const eng::Pcm expected = {0, 16384, -8192, 32767, -32767, 32767, -32767, 4045};
  EXPECT_EQ(clip->samples(), expected);
  EXPECT_EQ(clip->samples().capacity(), made.size()) << "sized exactly";
  const std::vector<float> back = clip->floats();
  for (size_t i = 0; i < made.size(); ++i)
    EXPECT_NEAR(back[i], std::clamp(made[i], -1.f, 1.f), 0.5f / 32767) << "sample " << i;
  // The mix hears the samples at their level (a clip at the mixing rate, pitch 1, no resampling).
  const eng::ClipHandle steady = eng::makeClip("steady", eng::kMixRate, std::vector<float>(64, -0.4f));
  eng::Voice v(steady, false);
  std::vector<float> out(2 * 64, 0.f);
  v.mix(out.data(), 64, 1, {1, 0.5f});
  for (size_t i = 0; i < 63; ++i) {
    EXPECT_NEAR(out[2 * i], -0.4f, 1e-4f) << i;
    EXPECT_NEAR(out[2 * i + 1], -0.2f, 1e-4f) << i;
  }
}
