#include "app/options.h"

#include <gtest/gtest.h>

TEST(Options, ParsesEveryFlag) {
  std::string error;
  const auto o = app::parseOptions(
      {"--headless", "--mobile", "--scene",         "Game",  "--prefs",      "p.json", "--set",   "DayNum=3",
       "--set",      "Lang=ru",  "--seed",          "9",     "--days",       "2",      "--input", "in.txt",
       "--autoplay", "wrong",    "--audio-capture", "a.wav", "--screenshot", "s.png",  "--at",    "30",
       "--log",      "l.txt",    "--frame-times",   "f.txt"},
      error);
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->headless && o->mobile);
  EXPECT_EQ(o->scene, "Game");
  ASSERT_EQ(o->sets.size(), 2u);
  EXPECT_EQ(o->sets[1], (std::pair<std::string, std::string>{"Lang", "ru"}));
  EXPECT_EQ(*o->seed, 9u);
  EXPECT_EQ(*o->days, 2);
  EXPECT_EQ(o->autoplay, "wrong");
  EXPECT_EQ(*o->screenshotFrame, 30);
  EXPECT_EQ(o->frameTimes, "f.txt");
}

TEST(Options, RejectsBadFlagsAndValues) {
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
  };
  for (const auto& [args, message] : cases) {
    std::string error;
    EXPECT_FALSE(app::parseOptions(args, error)) << args[0];
    EXPECT_NE(error.find(message), std::string::npos) << error;
  }
}
