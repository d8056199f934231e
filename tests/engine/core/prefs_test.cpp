/*
 * Exercises the preference store against real files: typed entries, delayed writing, the runtime's
 * writer thread, and recovery from bad or interrupted files. Setting a value changes memory and
 * marks the store dirty; flush, the end of a frame, a scene load or the store's destruction then
 * sends it to disk. Many tests therefore close a store's scope, or open a second store on the same
 * path, to see what was really saved. Some provoke failures with process-wide means such as
 * signals, file-size limits, fork and environment variables, and put back the settings they change
 * in their own process.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <random>
#include <sstream>
#include <thread>

#include "engine/core/core.h"

namespace fs = std::filesystem;

namespace {

// Gives each test a folder named after it, emptied first in case an earlier run stopped before
// TearDown.
class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ =
        fs::temp_directory_path() / ("gw-prefs-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                     "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    file_ = dir_ / "prefs.json";
  }
  void TearDown() override { fs::remove_all(dir_); }
  // Returns the raw bytes as text, or an empty string when the file can't be opened.
  static std::string read(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Every file left in the folder besides the preference file itself.
  std::vector<std::string> strayFiles() const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir_))
      if (e.path() != file_) out.push_back(e.path().filename().string());
    return out;
  }
  fs::path dir_, file_;
};

}  // namespace

TEST_F(PrefsTest, TypedEntriesDefaultsAndReload) {
  {
    // The inner scope matters: the destructor at its end does the saving, as flush is not called
    // here.
    eng::Prefs p(file_);
    EXPECT_FALSE(p.has("DayNum"));
    EXPECT_EQ(p.getInt("DayNum"), 0) << "a missing integer reads as 0";
    EXPECT_EQ(p.getFloat("sensitivity"), 0.f);
    EXPECT_EQ(p.getString("Lang"), "");
    EXPECT_EQ(p.getInt("DayNum", 5), 5);
    p.setInt("DayNum", 4);
    p.setFloat("sensitivity", 1.5f);
    p.setString("Lang", "ru");
    // DayNum exists as an integer, so a float read treats it as missing and returns the given
    // default instead of converting 4.
    EXPECT_EQ(p.getFloat("DayNum", -1), -1) << "an entry keeps its type";
  }
  EXPECT_EQ(read(file_),
            "{\"int\": {\"DayNum\": 4}, \"float\": {\"sensitivity\": 1.5}, \"string\": {\"Lang\": \"ru\"}}\n")
      << "pending changes are written when the store goes away";
  eng::Prefs again(file_);
  EXPECT_EQ(again.getInt("DayNum"), 4);
  EXPECT_EQ(again.getFloat("sensitivity"), 1.5f);
  EXPECT_EQ(again.getString("Lang"), "ru");
  again.deleteAll();
  EXPECT_FALSE(again.has("DayNum"));
  EXPECT_TRUE(again.flush());
  EXPECT_EQ(eng::Prefs(file_).entries().size(), 0u) << "delete-all reached the disk";
  EXPECT_TRUE(strayFiles().empty());
}

TEST_F(PrefsTest, SetsAreCoalescedUntilFlush) {
  eng::Prefs p(file_);
  for (int i = 1; i <= 100; ++i) p.setInt("Tag", i);
  EXPECT_TRUE(p.dirty());
  EXPECT_FALSE(fs::exists(file_)) << "no write before the flush";
  EXPECT_TRUE(p.flush());
  EXPECT_FALSE(p.dirty());
  EXPECT_EQ(eng::Prefs(file_).getInt("Tag"), 100);
  const auto written = fs::last_write_time(file_);
  p.setInt("Tag", 100);
  // The store compares values, so repeating 100 leaves nothing pending.
  EXPECT_FALSE(p.dirty()) << "setting the same value changes nothing";
  EXPECT_EQ(fs::last_write_time(file_), written);
}

TEST_F(PrefsTest, RuntimeWritesOncePerFrameAndBeforeEverySceneLoad) {
  eng::Runtime rt;
  rt.setPrefs(std::make_unique<eng::Prefs>(file_));
  // Starts at -1 so that a builder that never ran differs from a missing entry, which would read
  // as 0.
  int seenOnDisk = -1;
  rt.registerScene("Next", [&](eng::Runtime&) { seenOnDisk = eng::Prefs(file_).getInt("DayNum"); });
  rt.prefs().setInt("DayNum", 2);
  rt.frame(1.f / 60);
  EXPECT_EQ(eng::Prefs(file_).getInt("DayNum"), 2) << "the frame's changes are on disk after the frame";
  rt.prefs().setInt("DayNum", 3);
  rt.loadSceneNow("Next");
  EXPECT_EQ(seenOnDisk, 3) << "the finished day is on disk before the next scene is built";
}

// A frame hands its changes to the writer thread and goes on; versions handed over while a write
// is under way are written as one; a scene load waits until everything set before it is on disk.
TEST_F(PrefsTest, FramesHandWritesToTheWriterAndSceneLoadsWaitForThem) {
  eng::Runtime rt;
  rt.setPrefs(std::make_unique<eng::Prefs>(file_));
  const std::thread::id game = std::this_thread::get_id();
  std::mutex m;
  std::condition_variable cv;
  bool held = false, open = false;
  int writes = 0;
  std::thread::id writer;
  // Runs just before a write, on whichever thread makes it. Everything it shares with the test is
  // guarded by m.
  rt.prefs().setBeforeWrite([&] {
    std::unique_lock lock(m);
    ++writes;
    writer = std::this_thread::get_id();
    if (writer == game) return;  // a write on the frame's own thread is not held: it would never end
    held = true;
    cv.notify_all();
    // Held until the test lets it go; the bound only turns a frame that waits for the disk (which
    // would wait here for ever) into a failed check below instead of a hung test.
    cv.wait_for(lock, std::chrono::seconds(20), [&] { return open; });
  });
  rt.prefs().setInt("DayNum", 2);
  rt.frame(1.f / 60);
  {
    std::unique_lock lock(m);
    // Also wakes when a write happened without being held, so a write on the game thread fails the
    // next check instead of blocking here.
    cv.wait(lock, [&] { return held || writes > 0; });
    EXPECT_NE(writer, game) << "the write is made off the frame's thread";
  }
  EXPECT_FALSE(fs::exists(file_)) << "the frame went on while its write is held";
  EXPECT_TRUE(rt.prefs().writing());
  EXPECT_FALSE(rt.prefs().dirty()) << "handed over";
  rt.prefs().setInt("DayNum", 3);
  rt.frame(1.f / 60);  // a second version, while the first is still held

  // Has no file of its own; it only parses the text found on disk while the scene is being built.
  eng::Prefs seen;
  bool writingAtBuild = true;
  rt.registerScene("Next", [&](eng::Runtime& r) {
    seen.parse(read(file_));
    writingAtBuild = r.prefs().writing();
  });
  // The scene load blocks this thread until the writes are done, so another thread has to release
  // the held one.
  std::thread opener([&] {
    std::lock_guard lock(m);
    open = true;
    cv.notify_all();
  });
  rt.prefs().setInt("Tag", 5);
  rt.loadSceneNow("Next");
  opener.join();
  EXPECT_FALSE(writingAtBuild);
  EXPECT_EQ(seen.getInt("DayNum"), 3) << "the finished day is on disk before the next scene is built";
  EXPECT_EQ(seen.getInt("Tag"), 5) << "so is what the load's own frame set";
  rt.frame(1.f / 60);
  // The writer thread changes the counter too, so it is read under the lock.
  std::lock_guard lock(m);
  EXPECT_EQ(writes, 2) << "the two versions handed over during the held write were written as one; "
                          "a frame without changes writes nothing";
}

TEST_F(PrefsTest, FailedWriteLeavesThePreviousFileWholeAndIsRetried) {
  eng::Prefs p(file_);
  p.setInt("DayNum", 3);
  ASSERT_TRUE(p.flush());
  const std::string before = read(file_);
  // A file-size limit below the file's length makes the write of the temporary file fail.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  // Going over the limit normally kills the process with SIGXFSZ. With the signal ignored, the
  // write returns an error that the store can handle.
  rlimit old{};
  ::getrlimit(RLIMIT_FSIZE, &old);
  rlimit small = old;
  // Only the soft limit is lowered, since an unprivileged process could not raise the hard one
  // again. Eight bytes is less than the shortest file holding an entry.
  small.rlim_cur = 8;
  ::setrlimit(RLIMIT_FSIZE, &small);
  eng::log().startCapture();
  p.setInt("DayNum", 9);
  // The result is kept and checked later, so the limit and the handler are restored before any
  // check runs.
  const bool ok = p.flush();
  eng::log().stopCapture();
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(ok);
  EXPECT_FALSE(p.lastWriteOk());
  EXPECT_TRUE(eng::log().contains("could not save preferences"));
  EXPECT_EQ(read(file_), before);
  EXPECT_TRUE(strayFiles().empty()) << "the failed temporary file is removed";
  EXPECT_EQ(p.getInt("DayNum"), 9) << "the running game keeps the new value";
  EXPECT_TRUE(p.dirty()) << "the change stays pending";
  // No new set is needed: the pending 9 goes out as soon as writing works again.
  EXPECT_TRUE(p.flush());
  EXPECT_EQ(eng::Prefs(file_).getInt("DayNum"), 9);
}

TEST_F(PrefsTest, UnreadableFileIsKeptAsideAndDefaultsUsed) {
  // The cases are text that is not JSON, an entry of the wrong type, a top level that is not an
  // object, and a number too large even for a double.
  for (const char* garbage :
       {"not json at all", "{\"int\": {\"DayNum\": \"four\"}}", "[1, 2]", "{\"float\": {\"s\": 1e400}}"}) {
    { std::ofstream(file_) << garbage; }
    eng::log().startCapture();
    eng::Prefs p(file_);
    eng::log().stopCapture();
    EXPECT_TRUE(p.entries().empty()) << garbage;
    ASSERT_FALSE(p.keptAside().empty()) << garbage;
    // The damaged text is moved, not copied: it survives unchanged under the new name, and the
    // original path is free for a fresh file.
    EXPECT_EQ(read(p.keptAside()), garbage);
    EXPECT_FALSE(fs::exists(file_));
    EXPECT_TRUE(eng::log().contains("unreadable"));
    p.setInt("DayNum", 1);
    p.flush();
    EXPECT_EQ(eng::Prefs(file_).getInt("DayNum"), 1);
    // Both files go, so the next case starts with an empty folder.
    fs::remove(p.keptAside());
    fs::remove(file_);
  }
}

// Stored numbers beyond their type's range are clamped, never wrapped, and the saved file loads.
TEST_F(PrefsTest, OutOfRangeStoredNumbersClampAndSaveAgain) {
  {
    // Huge is the largest unsigned 64-bit value, which would become -1 if forced into a signed
    // type. 1e300 fits a double but not a float, so it is clamped, unlike 1e400, which makes a
    // file unreadable.
    std::ofstream(file_) << R"({"int": {"DayNum": 99999999999, "Low": -99999999999, "Huge": 18446744073709551615},)"
                         << R"( "float": {"sensitivity": 1e300, "neg": -1e300, "tiny": 1e-300}})";
  }
  eng::log().startCapture();
  {
    eng::Prefs p(file_);
    EXPECT_TRUE(p.keptAside().empty());
    EXPECT_EQ(p.getInt("DayNum"), INT_MAX);
    EXPECT_EQ(p.getInt("Low"), INT_MIN);
    EXPECT_EQ(p.getInt("Huge"), INT_MAX);
    EXPECT_EQ(p.getFloat("sensitivity"), FLT_MAX);
    EXPECT_EQ(p.getFloat("neg"), -FLT_MAX);
    EXPECT_EQ(p.getFloat("tiny"), 0.f);
    // Makes the store dirty, so the clamped values are written out too and must load again below.
    p.setInt("Mission", 2);
  }
  eng::log().stopCapture();
  EXPECT_TRUE(eng::log().contains("beyond the range"));
  eng::Prefs again(file_);
  EXPECT_TRUE(again.keptAside().empty()) << read(file_);
  EXPECT_EQ(again.getInt("DayNum"), INT_MAX);
  EXPECT_EQ(again.getFloat("sensitivity"), FLT_MAX);
  EXPECT_EQ(again.getInt("Mission"), 2);
}

TEST_F(PrefsTest, NonFiniteFloatsAreNeverStored) {
  {
    eng::Prefs p(file_);
    p.setInt("DayNum", 6);
    p.setFloat("sensitivity", 2.f);
    // JSON has no notation for these values, so storing one could spoil the whole file. The set is
    // ignored: an existing entry keeps its 2, and a new one is not created.
    for (float bad : {INFINITY, -INFINITY, NAN}) {
      p.setFloat("sensitivity", bad);
      EXPECT_EQ(p.getFloat("sensitivity"), 2.f) << bad;
      p.setFloat("fresh", bad);
      EXPECT_FALSE(p.has("fresh")) << bad;
    }
  }
  eng::Prefs again(file_);
  EXPECT_TRUE(again.keptAside().empty()) << read(file_);
  EXPECT_EQ(again.getInt("DayNum"), 6);
  EXPECT_EQ(again.getFloat("sensitivity"), 2.f);
}

TEST_F(PrefsTest, OnlyRegularFilesAreReadWrittenOrKeptAside) {
  const fs::path fifo = dir_ / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const fs::path folder = dir_ / "folder";
  fs::create_directory(folder);
  // Opening a FIFO for reading waits for a writer, a folder can't be replaced by a file, and
  // /dev/null is a device that must not be renamed.
  for (const fs::path& path : {fifo, folder, fs::path("/dev/null")}) {
    EXPECT_FALSE(eng::Prefs::unusable(path).empty()) << path;
    eng::log().startCapture();
    eng::Prefs p(path);  // must neither block on the FIFO nor move anything aside
    p.setInt("DayNum", 2);
    p.flush();
    eng::log().stopCapture();
    EXPECT_FALSE(p.openError().empty()) << path;
    EXPECT_TRUE(p.keptAside().empty()) << path;
    EXPECT_TRUE(eng::log().contains("not read or saved")) << path;
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0) << path;
    EXPECT_FALSE(S_ISREG(st.st_mode)) << path << " is still what it was";
  }
  // No temporary file was left inside the folder either.
  EXPECT_TRUE(fs::is_empty(folder));
  EXPECT_TRUE(eng::Prefs::unusable(file_).empty()) << "a missing file is created on the first write";
}

TEST_F(PrefsTest, SymlinkedFileIsWrittenThroughToItsTarget) {
  fs::create_directory(dir_ / "real");
  struct Case {
    const char* name;
    fs::path link, target;
    fs::path pointsTo;  // as written in the link
  };
  const Case cases[] = {
      {"absolute", dir_ / "abs.json", dir_ / "real" / "a.json", dir_ / "real" / "a.json"},
      {"relative", dir_ / "rel.json", dir_ / "real" / "b.json", "real/b.json"},
  };
  for (const Case& c : cases) {
    { std::ofstream(c.target) << R"({"int": {"DayNum": 4}})"; }
    fs::create_symlink(c.pointsTo, c.link);
    {
      eng::Prefs p(c.link);
      EXPECT_EQ(p.getInt("DayNum"), 4) << c.name;
      p.setInt("DayNum", 5);
    }
    // Renaming a finished temporary file onto the link's path would replace the link itself, so
    // the store has to write at the target.
    EXPECT_TRUE(fs::is_symlink(c.link)) << c.name << ": the link stays a link";
    EXPECT_EQ(eng::Prefs(c.target).getInt("DayNum"), 5) << c.name;
  }
  // A dangling link is written through too, creating its target.
  fs::create_symlink("real/c.json", dir_ / "dangling.json");
  { eng::Prefs(dir_ / "dangling.json").setInt("Tag", 7); }
  // The unnamed store above was destroyed at the end of its statement, which saved the entry
  // through the link.
  EXPECT_TRUE(fs::is_symlink(dir_ / "dangling.json"));
  EXPECT_EQ(eng::Prefs(dir_ / "real" / "c.json").getInt("Tag"), 7);
}

TEST_F(PrefsTest, TwoStoresSharingOneFileNeverLoseAWholeWrite) {
  fs::create_directory(dir_ / "prefs.json.tmp");  // an old fixed temporary name does not block writes
  eng::Prefs a(file_), b(file_);
  for (int i = 0; i < 20; ++i) {
    a.setInt("DayNum", i);
    b.setInt("Tag", i);
    EXPECT_TRUE(a.flush());
    EXPECT_TRUE(b.flush());
    eng::Prefs now(file_);
    EXPECT_TRUE(now.keptAside().empty());
    // Only Tag is checked, because b flushes last in each round.
    EXPECT_EQ(now.getInt("Tag"), i) << "the last complete write wins";
  }
  fs::remove(dir_ / "prefs.json.tmp");
  EXPECT_TRUE(strayFiles().empty());
}

// A game killed at any moment of a write leaves the previous or the new file, whole.
TEST_F(PrefsTest, KilledWriterAlwaysLeavesAWholeFile) {
  std::mt19937 random(12);
  int last = -1;  // the value found after the previous kill
  for (int round = 0; round < 50; ++round) {
    // Gives every round its own range, so a value tells which child wrote it: round 3 uses 3000000
    // to 3999999.
    const int base = round * 1000000;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child never leaves this loop; the kill ends it, so it can't run on into the rest of the
    // tests.
    if (child == 0) {
      eng::Prefs p(file_);
      for (int i = 0;; ++i) {
        p.setInt("DayNum", base + i);
        // The changing length, 0 to 3999 characters, varies the file size, so a mixture of two
        // versions would be likely to show as broken JSON.
        p.setString("Lang", std::string(static_cast<size_t>(i % 4000), 'x'));
        p.flush();
      }
    }
    // The random delay makes the kill land at different points of a write; the fixed seed repeats
    // the same delays in each run.
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(200, 3000)(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Confirms that a signal ended the child, rather than an exit of its own.
    ASSERT_TRUE(WIFSIGNALED(status));
    // A missing file is acceptable only until the first one has been found, while last is still
    // -1.
    if (!fs::exists(file_)) {
      EXPECT_EQ(last, -1) << "round " << round << ": a written file never vanishes";
      continue;
    }
    eng::log().startCapture();
    eng::Prefs found(file_);
    eng::log().stopCapture();
    ASSERT_TRUE(found.keptAside().empty()) << "round " << round << ": the file is whole";
    const int value = found.getInt("DayNum", -1);
    // The child may die before finishing its first write, so the value from the previous round is
    // accepted as well.
    EXPECT_TRUE(value == last || (value >= base && value < base + 1000000))
        << "round " << round << ": " << value << " is a value the child set";
    last = value;
  }
}

TEST(Prefs, DefaultFileLivesInTheFolderTheProgramNames) {
  const char* old = std::getenv("XDG_DATA_HOME");
  // Copied before setenv, which may invalidate the pointer from getenv. Afterwards old only tells
  // whether the variable was set, so that an unset one is removed again rather than left empty.
  const std::string saved = old ? old : "";
  setenv("XDG_DATA_HOME", "/data/home", 1);
  EXPECT_EQ(eng::Prefs::defaultPath("demo"), std::filesystem::path("/data/home/demo/prefs.json"));
  if (old)
    setenv("XDG_DATA_HOME", saved.c_str(), 1);
  else
    unsetenv("XDG_DATA_HOME");
}
