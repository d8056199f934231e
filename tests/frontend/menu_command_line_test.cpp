// The menu as players start it: the program opens it by default, a first run stores the first day
// and mission, and a click on START begins the shift.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include "frontend_fixture.h"

namespace {

using fronttest::fs::path;

class MenuCommandLine : public fronttest::FrontendTest {
 protected:
  int runGame(const std::string& args) {
    const std::string cmd = std::string(GW_BINARY) + " --headless --prefs " + (dir / "p.json").string() + " " + args +
                            " >" + (dir / "out.txt").string() + " 2>&1";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  eng::Prefs saved() { return eng::Prefs(dir / "p.json"); }
};

TEST_F(MenuCommandLine, FirstRunLeavesDayOneAndMissionOne) {
  ASSERT_EQ(runGame("--scene Menu --frames 10"), 0);
  EXPECT_EQ(saved().getInt("DayNum"), 1);
  EXPECT_EQ(saved().getInt("Mission"), 1);
  EXPECT_FALSE(saved().has("Tag"));  // no shift has run
}

TEST_F(MenuCommandLine, StartsInTheMenuAndAClickOnStartLoadsTheGame) {
  // START sits at (370, 440) pixels from the bottom left of a 1920 x 1080 screen.
  std::ofstream(dir / "click.txt") << "0.5 mouse pos 370 440\n0.6 mouse down left\n0.7 mouse up left\n";
  ASSERT_EQ(runGame("--frames 120 --input " + (dir / "click.txt").string()), 0);
  EXPECT_EQ(saved().getInt("DayNum"), 1);
  EXPECT_TRUE(saved().has("Tag"));  // the shift manager of "Game" stores its tags on its first frame
}

}  // namespace
