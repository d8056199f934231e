/*
 * Checks when sources report playing and where their clocks stand, through one-shots, loops,
 * pauses and missing sound devices. Time advances by stepped frames of 1/60 s, so each expected
 * position is a frame count divided by 60. Most tests use a scene in this process; the device
 * tests run a windowed scene in a child process and pass its findings back through stderr and the
 * exit code.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "audio_fixture.h"

using namespace audiotest;

TEST(AudioSource, IsPlayingEndsAfterTheClipLength) {
  struct Case {
    float seconds;
    int rate;
    float pitch;
    // Length divided by pitch, in frames, less one: 0.5 s at pitch 2 takes 15 frames, so 14 is the
    // last one playing. The sample rate has no part in it.
    int lastPlayingFrame;  // headless frames of 1/60 s
  };
  for (const Case c :
       {Case{0.5f, 44100, 1, 29}, Case{0.5f, 22050, 1, 29}, Case{0.5f, 44100, 2, 14}, Case{1.f, 22050, 0.5f, 119}}) {
    Scene s;
    s.source.clip = sineClip(c.seconds, c.rate);
    s.source.pitch = c.pitch;
    EXPECT_FLOAT_EQ(s.source.clip->length(), c.seconds) << "length is known before play";
    s.source.play();
    frames(s.rt, c.lastPlayingFrame);
    EXPECT_TRUE(s.source.isPlaying()) << c.seconds << " s at pitch " << c.pitch;
    frames(s.rt, 1);
    EXPECT_FALSE(s.source.isPlaying()) << c.seconds << " s at pitch " << c.pitch;
  }
}

TEST(AudioSource, OneShotDoesNotCutThePlayingClip) {
  Scene s;
  s.source.clip = sineClip(1.f);
  s.source.play();
  frames(s.rt, 30);
  // Starts half a second in and lasts 2 s, so it outlives the main clip by 1.5 s, the 90 frames
  // stepped at the end.
  s.source.playOneShot(sineClip(2.f, 44100, 880), 0.5f);
  EXPECT_NEAR(s.source.time(), 0.5f, 1e-4f) << "the one-shot leaves the main clip where it was";
  frames(s.rt, 15);
  EXPECT_NEAR(s.source.time(), 0.75f, 1e-4f) << "and the main clip carries on under it";
  frames(s.rt, 15);
  EXPECT_TRUE(s.source.isPlaying()) << "the main clip ended, the one-shot still sounds";
  // With the clip over, the time rests at its full length, even while the one-shot keeps the
  // source playing.
  EXPECT_EQ(s.source.time(), 1.f);
  frames(s.rt, 90);
  EXPECT_FALSE(s.source.isPlaying());
}

TEST(AudioSource, LoopWrapsAndStopSilencesEverything) {
  Scene s;
  s.source.clip = sineClip(0.5f);
  s.source.loop = true;
  s.source.play();
  frames(s.rt, 45);
  EXPECT_TRUE(s.source.isPlaying());
  // 45 frames are 0.75 s, which is one full pass of 0.5 s and 0.25 s into the next.
  EXPECT_NEAR(s.source.time(), 0.25f, 1e-4f);
  // Started so that stop() has both a looping clip and a one-shot to end.
  s.source.playOneShot(sineClip(1.f));
  s.source.stop();
  EXPECT_FALSE(s.source.isPlaying());
  EXPECT_EQ(s.source.time(), 0.f);
}

TEST(AudioSource, PauseHoldsAndDisablingStops) {
  Scene s;
  s.source.clip = sineClip(1.f);
  s.source.play();
  frames(s.rt, 12);
  s.source.pause();
  frames(s.rt, 60);
  // A source paused by itself reports not playing, unlike one held by the global pause in the test
  // below.
  EXPECT_FALSE(s.source.isPlaying());
  EXPECT_NEAR(s.source.time(), 0.2f, 1e-4f);
  s.source.unPause();
  frames(s.rt, 6);
  EXPECT_NEAR(s.source.time(), 0.3f, 1e-4f);
  s.entity.setActive(false);
  EXPECT_FALSE(s.source.isPlaying()) << "a source switched off stops, as it does when destroyed";
  // A play() on an inactive entity is dropped, not kept for later: switching the entity back on
  // does not start it.
  s.source.play();
  s.entity.setActive(true);
  frames(s.rt, 1);
  EXPECT_FALSE(s.source.isPlaying()) << "and does not start while off";
}

TEST(AudioSystem, GlobalPauseHoldsPositions) {
  Scene s;
  eng::AudioSource& menu = s.rt.createEntity("menu").addComponent<eng::AudioSource>();
  menu.ignorePause = true;
  for (eng::AudioSource* src : {&s.source, &menu}) {
    src->clip = sineClip(2.f);
    src->play();
  }
  // This ends after 0.1 s, well before the pause, so the source still playing later is due to its
  // main clip.
  s.source.playOneShot(sineClip(0.1f));
  frames(s.rt, 30);
  s.audio.setPaused(true);
  frames(s.rt, 60);
  EXPECT_NEAR(s.source.time(), 0.5f, 1e-4f) << "held while the game is paused";
  EXPECT_TRUE(s.source.isPlaying()) << "held, not stopped: waits on it do not end early";
  // The menu source ran through both stretches, 30 + 60 frames, while the other stayed at 0.5 s.
  EXPECT_NEAR(menu.time(), 1.5f, 1e-4f) << "a pause-menu source plays on";
  s.audio.setPaused(false);
  frames(s.rt, 30);
  EXPECT_NEAR(s.source.time(), 1.f, 1e-4f);
}

namespace {

// A windowed run on the OpenAL Soft backend named: playback follows the frame clock either way.
// Returns what went wrong, or nothing.
std::string windowedRunOn(const char* backend, bool expectDevice) {
  setenv("ALSOFT_DRIVERS", backend, 1);  // read at the first OpenAL call of the process
  eng::log().startCapture();
  Scene s;
  // Leaving headless mode is what brings the sound device into play here.
  s.rt.setHeadless(false);
  s.source.clip = sineClip(0.25f);
  s.source.play();
  // The clip lasts 15 frames: it must still play after 14 and be over one frame later, with or
  // without a device.
  frames(s.rt, 14);
  std::string faults;
  if (!s.source.isPlaying()) faults += "ended before its length; ";
  frames(s.rt, 1);
  if (s.source.isPlaying()) faults += "still playing after its length; ";
  // Played a second time so that a warning given once per play would be counted twice; exactly one
  // line is expected without a device.
  s.source.play();
  frames(s.rt, 30);
  if (s.audio.hasDevice() != expectDevice) faults += expectDevice ? "no device; " : "a device; ";
  const int silentLines = eng::log().countLine("warning: audio: no sound device; the game plays silently");
  if (silentLines != (expectDevice ? 0 : 1)) faults += eng::cat(silentLines, " lines about playing silently; ");
  eng::log().stopCapture();
  return faults;
}

// OpenAL reads its backend once per process, so each backend is tried in a process of its own (the
// test program run again for this test alone), whatever ran before it in this one.
void inFreshProcess(const char* backend, bool expectDevice) {
  // The threadsafe style starts the test program anew for the child instead of only forking, so no
  // OpenAL state from this process carries over.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        const std::string faults = windowedRunOn(backend, expectDevice);
        std::fputs(faults.c_str(), stderr);
        std::exit(faults.empty() ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace

// The backend name matches no driver, so no device opens, yet the clip must still end on time.
TEST(AudioSystem, SilentDeviceStillTracksLengths) { inFreshProcess("no-such-backend", false); }

// OpenAL Soft's null backend opens a device that outputs no sound, so this path needs no sound
// hardware.
TEST(AudioSystem, DeviceIsFedWithoutChangingTheClock) { inFreshProcess("null", true); }
