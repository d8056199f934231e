#pragma once
// A scratch folder for one test, named after the program's process and the running test, made empty
// when created and removed when its owner goes. Declare it before the runtime (or inherit it first):
// the runtime writes its preferences once more when it is destroyed, and a folder removed before that
// would be made again and left behind.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

class TestDir : public std::filesystem::path {
 public:
  explicit TestDir(const std::string& prefix)
      : std::filesystem::path(std::filesystem::temp_directory_path() /
                              (prefix + std::to_string(::getpid()) + "_" + testName())) {
    std::filesystem::remove_all(*this);
    std::filesystem::create_directories(*this);
  }
  ~TestDir() {
    std::error_code ec;
    std::filesystem::remove_all(*this, ec);
  }
  TestDir(const TestDir&) = delete;
  TestDir& operator=(const TestDir&) = delete;

 private:
  static std::string testName() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? info->name() : "suite";
    for (char& c : name)
      if (c == '/') c = '_';  // parameterised tests are named "Case/Param"
    return name;
  }
};

// The scratch folder of a fixture that derives from this before the base holding its runtime, so the
// folder outlives the runtime's last write.
struct WithTestDir {
  explicit WithTestDir(const char* prefix) : dir(prefix) {}
  TestDir dir;
};
