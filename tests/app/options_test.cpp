/*
 * Checks how command line arguments become options and which ones are refused. The tests pass
 * argument lists straight to app::parseOptions, without starting the program, and read either the
 * filled options or the error text it leaves. One test covers a long valid line, one a table of
 * refusals with their messages, and one valid preference values, which it also converts through
 * app::prefValue to see the resulting type.
 */
#include "app/options.h"

#include <gtest/gtest.h>

#include <variant>

// --frames is absent because it is refused together with --days, as the table in the next test
// shows.
TEST(Options, ParsesEveryFlag) {
  std::string error;
  const auto o = app::parseOptions(
      {"--headless", "--mobile", "--scene",         "Game",  "--prefs",      "p.json", "--set",   "DayNum=3",
       "--set",      "Lang=ru",  "--seed",          "9",     "--days",       "2",      "--input", "in.txt",
       "--autoplay", "wrong",    "--audio-capture", "a.wav", "--screenshot", "s.png",  "--at",    "30",
       "--log",      "l.txt",    "--frame-times",   "f.txt"},
      error);
  // Stops here on a refusal, since the lines below dereference the result.
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->headless && o->mobile);
  EXPECT_EQ(o->scene, "Game");
  // Has to be an ASSERT: the next line reads index 1, which exists only if both --set pairs were
  // kept. That line also pins their order, with Lang second as it was given.
  ASSERT_EQ(o->sets.size(), 2u);
  EXPECT_EQ(o->sets[1], (std::pair<std::string, std::string>{"Lang", "ru"}));
  EXPECT_EQ(*o->seed, 9u);
  EXPECT_EQ(*o->days, 2);
  EXPECT_EQ(o->autoplay, "wrong");
  // --at is accepted here because --screenshot is given too; alone it is an error.
  EXPECT_EQ(*o->screenshotFrame, 30);
  EXPECT_EQ(o->frameTimes, "f.txt");
}

TEST(Options, RejectsBadFlagsAndValues) {
  // Each case pairs arguments with a fragment of the expected error, so wording around the
  // fragment may change freely. Near misses are deliberate: "1x" starts as a number, 1.01 is just
  // over its limit, and 1e39 is a finite number but beyond the largest float, about 3.4e38.
  const std::pair<std::vector<std::string>, const char*> cases[] = {
      {{"--bogus"}, "unknown flag"},
      {{"--scene"}, "needs a value"},
      {{"--frames", "ten"}, "--frames needs a positive number"},
      {{"--frames", "0"}, "--frames needs a positive number"},
      {{"--seconds", "-1"}, "--seconds needs a positive number"},
      {{"--seed", "1x"}, "--seed needs a number"},
      {{"--autoplay", "maybe"}, "right, wrong or random"},
      {{"--set", "DayNum"}, "KEY=VALUE"},
      {{"--frames", "1", "--days", "1"}, "exclude each other"},
      {{"--at", "5"}, "--at needs --screenshot"},
      // A flag is never taken as the value of the flag before it.
      {{"--prefs", "--headless"}, "--prefs needs a value, not the flag \"--headless\""},
      {{"--input", "-h"}, "--input needs a value, not the flag \"-h\""},
      // --set values are checked against the preference table before anything runs.
      {{"--set", "Nope=1"}, "a known preference, not \"Nope\""},
      {{"--set", "Lang=xx"}, "one of en or ru for Lang"},
      {{"--set", "DayNum=+3"}, "a whole number from 1 to 2147483647 for DayNum"},
      {{"--set", "DayNum= 3"}, "a whole number from 1 to 2147483647 for DayNum"},
      {{"--set", "DayNum=3 "}, "a whole number from 1 to 2147483647 for DayNum"},
      {{"--set", "Tag=99999999999"}, "a whole number from 0 to 2147483647 for Tag"},
      {{"--set", "sensitivity=inf"}, "a finite number from 0.1 to 2 for sensitivity"},
      {{"--set", "sensitivity=nan"}, "a finite number from 0.1 to 2 for sensitivity"},
      {{"--set", "sensitivity=1e39"}, "a finite number from 0.1 to 2 for sensitivity"},
      {{"--frames", "+5"}, "--frames needs a positive number"},
      // Every entry with a range: beyond it the game would only clamp or ignore it later.
      {{"--set", "DayNum=0"}, "from 1 to 2147483647 for DayNum"},
      {{"--set", "Mission=-3"}, "from 1 to 2147483647 for Mission"},
      {{"--set", "Tag=-1"}, "from 0 to 2147483647 for Tag"},
      {{"--set", "sensitivity=-1e30"}, "from 0.1 to 2 for sensitivity"},
      {{"--set", "MasterVolume=5"}, "from 0 to 1 for MasterVolume"},
      {{"--set", "EffectsVolume=-0.5"}, "from 0 to 1 for EffectsVolume"},
      {{"--set", "VoiceVolume=1.01"}, "from 0 to 1 for VoiceVolume"},
      {{"--set", "FieldOfView=-1000"}, "from 50 to 90 for FieldOfView"},
      {{"--set", "SubtitleSize=1e30"}, "from 0.75 to 1.75 for SubtitleSize"},
      {{"--set", "InvertLook=7"}, "from 0 to 1 for InvertLook"},
      {{"--set", "Fullscreen=-1"}, "from 0 to 1 for Fullscreen"},
      {{"--set", "VSync=2"}, "from 0 to 1 for VSync"},
      {{"--set", "RenderScale=banana"}, "auto, off or a scale from 0.25 to 1 for RenderScale"},
      {{"--set", "RenderScale=1e30"}, "auto, off or a scale from 0.25 to 1 for RenderScale"},
  };
  for (const auto& [args, message] : cases) {
    // Fresh for every case, so a message left by an earlier one can't satisfy the search below.
    std::string error;
    EXPECT_FALSE(app::parseOptions(args, error)) << args[0];
    EXPECT_NE(error.find(message), std::string::npos) << error;
  }
}

TEST(Options, AcceptsEveryValidPreferenceValue) {
  std::string error;
  // Sits on the edges where it can: 2147483647 is the largest 32-bit int, 0 the lowest Tag and 90
  // the widest FieldOfView. AdCards takes the -1 that Tag refuses, and --seconds takes a fraction.
  const auto ok = app::parseOptions(
      {"--set", "DayNum=2147483647", "--set", "Tag=0", "--set", "sensitivity=0.25", "--set", "Lang=en", "--set",
       "RenderScale=0.5", "--set", "FieldOfView=90", "--set", "AdCards=-1", "--seconds", "1.5"},
      error);
  ASSERT_TRUE(ok) << error;
  std::string why;
  // std::get throws if the value came back as another type, so these lines check the type as well
  // as the number.
  EXPECT_EQ(std::get<int>(*app::prefValue("DayNum", "2147483647", why)), 2147483647);
  // Exact comparison works because 0.25 has an exact binary form.
  EXPECT_EQ(std::get<float>(*app::prefValue("sensitivity", "0.25", why)), 0.25f);
  EXPECT_EQ(std::get<std::string>(*app::prefValue("Lang", "ru", why)), "ru");
}
