#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/core.h"

namespace fs = std::filesystem;

namespace {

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
  std::string read(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  fs::path dir_, file_;
};

}  // namespace

TEST_F(PrefsTest, TypedEntriesDefaultsAndReload) {
  {
    eng::Prefs p(file_);
    EXPECT_FALSE(p.has("DayNum"));
    EXPECT_EQ(p.getInt("DayNum"), 0) << "a missing integer reads as 0";
    EXPECT_EQ(p.getFloat("sensitivity"), 0.f);
    EXPECT_EQ(p.getString("Lang"), "");
    EXPECT_EQ(p.getInt("DayNum", 5), 5);
    p.setInt("DayNum", 4);
    p.setFloat("sensitivity", 1.5f);
    p.setString("Lang", "ru");
    EXPECT_EQ(p.getFloat("DayNum", -1), -1) << "an entry keeps its type";
  }
  EXPECT_EQ(read(file_),
            "{\"int\": {\"DayNum\": 4}, \"float\": {\"sensitivity\": 1.5}, \"string\": {\"Lang\": \"ru\"}}\n");
  eng::Prefs again(file_);
  EXPECT_EQ(again.getInt("DayNum"), 4);
  EXPECT_EQ(again.getFloat("sensitivity"), 1.5f);
  EXPECT_EQ(again.getString("Lang"), "ru");
  again.deleteAll();
  EXPECT_FALSE(again.has("DayNum"));
  EXPECT_EQ(eng::Prefs(file_).entries().size(), 0u) << "delete-all reached the disk";
}

TEST_F(PrefsTest, FailedWriteLeavesThePreviousFileWhole) {
  eng::Prefs p(file_);
  p.setInt("DayNum", 3);
  const std::string before = read(file_);
  fs::create_directory(dir_ / "prefs.json.tmp");  // the temporary file cannot be created now
  eng::log().startCapture();
  p.setInt("DayNum", 9);
  eng::log().stopCapture();
  EXPECT_FALSE(p.lastWriteOk());
  EXPECT_TRUE(eng::log().contains("could not save preferences"));
  EXPECT_EQ(read(file_), before);
  EXPECT_EQ(p.getInt("DayNum"), 9) << "the running game keeps the new value";
}

TEST_F(PrefsTest, UnreadableFileIsKeptAsideAndDefaultsUsed) {
  for (const char* garbage : {"not json at all", "{\"int\": {\"DayNum\": \"four\"}}", "[1, 2]"}) {
    { std::ofstream(file_) << garbage; }
    eng::log().startCapture();
    eng::Prefs p(file_);
    eng::log().stopCapture();
    EXPECT_TRUE(p.entries().empty()) << garbage;
    ASSERT_FALSE(p.keptAside().empty()) << garbage;
    EXPECT_EQ(read(p.keptAside()), garbage);
    EXPECT_FALSE(fs::exists(file_));
    EXPECT_TRUE(eng::log().contains("unreadable"));
    p.setInt("DayNum", 1);
    EXPECT_EQ(eng::Prefs(file_).getInt("DayNum"), 1);
    fs::remove(p.keptAside());
    fs::remove(file_);
  }
}

TEST(Prefs, DefaultFileLivesInTheFolderTheProgramNames) {
  const char* old = std::getenv("XDG_DATA_HOME");
  const std::string saved = old ? old : "";
  setenv("XDG_DATA_HOME", "/data/home", 1);
  EXPECT_EQ(eng::Prefs::defaultPath("demo"), std::filesystem::path("/data/home/demo/prefs.json"));
  if (old)
    setenv("XDG_DATA_HOME", saved.c_str(), 1);
  else
    unsetenv("XDG_DATA_HOME");
}
