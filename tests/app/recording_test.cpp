// --record and --replay through the built program.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Returns the exit code, or -1 when the shell didn't exit normally, which matches none of the
// codes expected below.
int runRecorded(const std::string& args) {
  const std::string cmd = std::string(GW_BINARY) + " " + args + " >/dev/null 2>&1";
  const int status = std::system(cmd.c_str());
  // std::system gives a wait status, not the code itself: on Linux an exit with 2 arrives as 512.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string readText(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The text after "what: " on the log line that starts with it.
std::string finalState(const std::string& log, const std::string& what) {
  const auto at = log.find(what + ": ");
  // A missing line gives an empty string, which callers must rule out before comparing two
  // results.
  if (at == std::string::npos) return {};
  const auto from = at + what.size() + 2;
  // Without a closing newline find returns npos, the count becomes huge, and substr stops at the
  // end of the log.
  return log.substr(from, log.find('\n', from) - from);
}

class Recording : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name is part of the path, so tests of this fixture don't share files; leftovers
    // of an earlier run are removed before the folder is made.
    dir_ = fs::temp_directory_path() /
           ("gw-rec-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string path(const char* name) const { return (dir_ / name).string(); }
  fs::path dir_;
};

// Plays a scripted run while recording it, replays the recording, and compares the final states
// that the two logs report.
TEST_F(Recording, ARecordedRunReplaysToTheSameStateWithoutTouchingTheProgress) {
  { std::ofstream(path("walk.txt")) << "2.0 key down W\n2.2 mouse move 50 -10\n3.0 scroll 1\n4.0 key up W\n"; }
  ASSERT_EQ(runRecorded("--headless --scene Game --seed 4 --frames 300 --set DayNum=3 --prefs " + path("prefs.json") +
                        " --input " + path("walk.txt") + " --record " + path("run.rec") + " --log " + path("live.log")),
            0);
  // Taken between the two runs, so the last check sees any change made by the replay.
  const std::string progress = readText(path("prefs.json"));
  // Only the recording and a log path are passed; scene, seed and preferences are not repeated.
  ASSERT_EQ(runRecorded("--replay " + path("run.rec") + " --log " + path("replay.log")), 0);
  const std::string live = finalState(readText(path("live.log")), "recorded run");
  // Without this, two logs that both lack their line would compare as equal.
  ASSERT_FALSE(live.empty());
  // Shows that the compared state includes the day given with --set.
  EXPECT_NE(live.find("DayNum\": 3"), std::string::npos) << live;
  EXPECT_EQ(finalState(readText(path("replay.log")), "replayed run"), live);
  EXPECT_EQ(readText(path("prefs.json")), progress);
}

// Covers a missing recording, one with unusable content, flags that don't go together, and a
// target folder that doesn't exist.
TEST_F(Recording, BadUseExitsWithTwo) {
  { std::ofstream(path("junk.rec")) << "frame 0.016\n"; }
  EXPECT_EQ(runRecorded("--replay " + path("missing.rec")), 2);
  EXPECT_EQ(runRecorded("--replay " + path("junk.rec")), 2);
  EXPECT_EQ(runRecorded("--replay " + path("junk.rec") + " --seed 3"), 2);
  EXPECT_EQ(runRecorded("--replay " + path("junk.rec") + " --input " + path("junk.rec")), 2);
  EXPECT_EQ(runRecorded("--record " + path("a.rec") + " --replay " + path("junk.rec")), 2);
  EXPECT_EQ(runRecorded("--headless --record " + path("a.rec") + " --autoplay right"), 2);
  EXPECT_EQ(runRecorded("--headless --frames 5 --record " + path("no/such/dir/a.rec")), 2);
}

}  // namespace
