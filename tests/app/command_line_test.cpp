// Runs the built program the way players and scripts do.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

int runGame(const std::string& args) {
  const std::string cmd = std::string(GW_BINARY) + " " + args + " >/dev/null 2>&1";
  const int status = std::system(cmd.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string read(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class CommandLine : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps builds that test at the same time on one machine out of each other's way.
    dir_ = fs::temp_directory_path() / ("gw-cli-" + std::to_string(getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    prefs_ = dir_ / "prefs.json";
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_, prefs_;
};

}  // namespace

TEST_F(CommandLine, HeadlessRunSetsPreferencesAndExitsCleanly) {
  EXPECT_EQ(runGame("--headless --scene Sandbox --frames 600 --prefs " + prefs_.string() + " --set DayNum=7"), 0);
  EXPECT_EQ(read(prefs_), "{\"int\": {\"DayNum\": 7}}\n");
}

TEST_F(CommandLine, GarbagePreferencesAreKeptAsideAndTheGameStarts) {
  { std::ofstream(prefs_) << "\x01garbage"; }
  EXPECT_EQ(runGame("--headless --scene Sandbox --frames 10 --prefs " + prefs_.string()), 0);
  int aside = 0;
  for (const auto& e : fs::directory_iterator(dir_))
    if (e.path().filename().string().find("prefs.json.unreadable") == 0) {
      ++aside;
      EXPECT_EQ(read(e.path()), "\x01garbage");
    }
  EXPECT_EQ(aside, 1);
}

TEST_F(CommandLine, BadInputExitsWithTwo) {
  const std::string p = " --prefs " + prefs_.string();
  EXPECT_EQ(runGame("--headless --scene NoSuchScene --frames 1" + p), 2);
  EXPECT_EQ(runGame("--headless --frames 1 --set Nope=1" + p), 2);
  EXPECT_EQ(runGame("--headless --frames 1 --set DayNum=seven" + p), 2);
  EXPECT_EQ(runGame("--headless --frames 1 --input " + (dir_ / "missing.txt").string() + p), 2);
  EXPECT_EQ(runGame("--frobnicate"), 2);
}
