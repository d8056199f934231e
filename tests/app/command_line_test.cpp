// Runs the built program the way players and scripts do.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Runs the game with args (and env before it); a run that hangs is stopped after a minute and
// reported as 124. The standard error goes to stderrFile when one is given.
int runGame(const std::string& args, const std::string& env = "", const fs::path& stderrFile = "/dev/null") {
  const std::string cmd =
      env + " timeout 60 " + std::string(GW_BINARY) + " " + args + " >/dev/null 2>" + stderrFile.string();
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

// A refused command line exits 2 before anything is written.
TEST_F(CommandLine, RejectedCommandLineSavesNothing) {
  { std::ofstream(prefs_) << "{\"int\": {\"DayNum\": 3}}\n"; }
  const std::string p = " --prefs " + prefs_.string();
  EXPECT_EQ(runGame("--headless --set DayNum=7 --scene Nope --frames 1" + p), 2);
  EXPECT_EQ(runGame("--headless --set DayNum=7 --frames 1 --input " + (dir_ / "missing.txt").string() + p), 2);
  EXPECT_EQ(runGame("--headless --set DayNum=7 --set Lang=xx --frames 1" + p), 2);
  EXPECT_EQ(read(prefs_), "{\"int\": {\"DayNum\": 3}}\n");
}

// Only a regular file (or a missing one) is a preference file or an input script; nothing blocks,
// nothing is moved aside.
TEST_F(CommandLine, SpecialFilesAreRefusedWithTwo) {
  const fs::path fifo = dir_ / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const fs::path folder = dir_ / "folder";
  fs::create_directory(folder);
  for (const fs::path& special : {fifo, folder, fs::path("/dev/null")}) {
    SCOPED_TRACE(special.string());
    EXPECT_EQ(runGame("--headless --scene Sandbox --frames 1 --set DayNum=2 --prefs " + special.string()), 2);
    EXPECT_FALSE(fs::is_regular_file(special)) << "left as it was";
  }
  for (const fs::path& special : {fifo, folder, fs::path("/dev/zero")}) {
    SCOPED_TRACE(special.string());
    EXPECT_EQ(
        runGame("--headless --scene Sandbox --frames 1 --prefs " + prefs_.string() + " --input " + special.string()),
        2);
  }
  EXPECT_TRUE(fs::is_empty(folder));
  for (const auto& e : fs::directory_iterator(dir_))
    EXPECT_EQ(e.path().filename().string().find("unreadable"), std::string::npos) << e.path();
  EXPECT_EQ(runGame("--headless --prefs --headless --frames 1"), 2) << "a flag is not a file name";
  EXPECT_FALSE(fs::exists("--headless"));
}

// Files the run writes or replays go only to regular files or new names: a pipe nobody reads or
// feeds once hung the run, a device took its output, and a recording could be written over the
// progress it started from. Each is refused with 2 before anything is written.
TEST_F(CommandLine, OddOutputAndRecordingPathsAreRefusedWithTwo) {
  const fs::path fifo = dir_ / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const fs::path folder = dir_ / "folder";
  fs::create_directory(folder);
  { std::ofstream(prefs_) << "{\"int\": {\"DayNum\": 3}}\n"; }
  const std::string f = fifo.string(), made = (dir_ / "made.txt").string();
  const std::string cases[] = {
      "--record " + f,
      "--frame-times " + f,
      "--log " + f,
      "--audio-capture " + f,
      "--frame-times /dev/full",
      "--screenshot " + folder.string(),
      "--screenshot " + (dir_ / "no" / "such" / "shot.png").string(),
      "--replay " + f,
      "--replay /dev/zero",
      "--replay " + folder.string(),
      "--record " + prefs_.string(),
      "--log " + made + " --record " + (dir_ / "." / "made.txt").string(),
      "--record " + made + " --frame-times " + folder.string(),
  };
  for (const std::string& c : cases) {
    SCOPED_TRACE(c);
    const bool replay = c.rfind("--replay", 0) == 0;  // a replay takes no --set
    EXPECT_EQ(runGame("--headless --frames 1 " + std::string(replay ? "" : "--set DayNum=9 ") + "--prefs " +
                      prefs_.string() + " " + c),
              2);
    EXPECT_EQ(read(prefs_), "{\"int\": {\"DayNum\": 3}}\n");
    EXPECT_FALSE(fs::exists(made));
  }
  EXPECT_TRUE(fs::is_empty(folder));
}

// Refused content keeps the day from starting; the run ends at once with an error naming the fault.
TEST_F(CommandLine, RefusedContentEndsTheRunWithAnError) {
  const fs::path content = dir_ / "content";
  fs::copy(GW_CONTENT_DIR, content, fs::copy_options::recursive);
  const std::string env = "GATEWATCH_CONTENT=" + content.string();
  const fs::path err = dir_ / "stderr.txt";
  const std::string p = " --prefs " + prefs_.string();

  const std::string layout = read(content / "layout" / "checkpoint.json");
  {
    std::string broken = layout;
    broken.replace(broken.find("\"radius\": 38"), 12, "\"radius\": 1e400");
    std::ofstream(content / "layout" / "checkpoint.json") << broken;
  }
  for (const char* limit : {"--days 1", "--frames 30"}) {
    SCOPED_TRACE(limit);
    EXPECT_EQ(runGame("--headless --scene Game " + std::string(limit) + p, env, err), 1);
    EXPECT_NE(read(err).find("layout/checkpoint.json: treeline.radius"), std::string::npos) << read(err);
  }
  std::ofstream(content / "layout" / "checkpoint.json") << layout;

  // The guided days walk the player through the doors and way points of the world layout: without
  // them the day never ended.
  const std::string world = read(content / "layout" / "world.json");
  std::ofstream(content / "layout" / "world.json") << "[]";
  EXPECT_EQ(runGame("--headless --scene Game --days 1 --autoplay right --set DayNum=2" + p, env, err), 1);
  EXPECT_NE(read(err).find("layout/world.json: must be an object"), std::string::npos) << read(err);
  std::ofstream(content / "layout" / "world.json") << world;

  const fs::path models = content / "schedule" / "vehicle_models.json";
  std::string table = read(models);
  table.replace(table.find("Vehicle_Moto\""), 13, "Vehicle_Mopd\"");
  std::ofstream(models) << table;
  EXPECT_EQ(runGame("--headless --scene Game --days 1" + p, env, err), 1);
  EXPECT_NE(read(err).find("vehicle_models.json: Vehicle_Type["), std::string::npos) << read(err);
  EXPECT_NE(read(err).find("Vehicle_Mopd"), std::string::npos) << read(err);
}

// A stop signal ends an endless run as closing the window does: the preferences are on disk and the
// exit status says which signal it was.
TEST_F(CommandLine, AStopSignalEndsTheRunCleanly) {
  const fs::path log = dir_ / "run.log";
  for (int signo : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signo);
    fs::remove(prefs_);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      const std::string prefs = prefs_.string(), logFile = log.string();
      execl(GW_BINARY, GW_BINARY, "--headless", "--scene", "Sandbox", "--prefs", prefs.c_str(), "--set", "DayNum=7",
            "--log", logFile.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    // The run writes its preference file only after its handlers are in.
    for (int i = 0; i < 6000 && !fs::exists(prefs_); ++i) usleep(10'000);
    ASSERT_TRUE(fs::exists(prefs_)) << "the run never wrote its preferences";
    kill(child, signo);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 128 + signo);
    EXPECT_EQ(read(prefs_), "{\"int\": {\"DayNum\": 7}}\n");
    EXPECT_NE(read(log).find("stopped by signal " + std::to_string(signo)), std::string::npos) << read(log);
  }
}
