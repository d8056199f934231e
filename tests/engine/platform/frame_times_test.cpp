/*
 * Checks the frame time log by writing two frames to a temporary file and reading the columns
 * back, and by opening a path that cannot be written.
 */
#include "engine/platform/frame_times.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

TEST(FrameTimeLog, OneLinePerFrameWithTimeSinceLaunchAndInterval) {
  const auto path = std::filesystem::temp_directory_path() / "gw_frame_times_test.txt";
  eng::FrameTimeLog log;
  std::string error;
  ASSERT_TRUE(log.open(path.string(), error)) << error;
  log.presented(1);
  log.presented(2, 0.65f);
  log = {};  // closes the file
  std::ifstream in(path);
  std::string header;
  // The header is taken off as a whole line, because reading it as numbers would fail the stream.
  std::getline(in, header);
  EXPECT_EQ(header[0], '#');
  long long frame[2];
  double since[2], interval[2], scale[2];
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(in >> frame[i] >> since[i] >> interval[i] >> scale[i]);
  EXPECT_EQ(scale[0], 1) << "full resolution unless told";
  // Compared as a double: 0.65f widened directly is 0.64999998, so the file must hold the short
  // decimal form.
  EXPECT_EQ(scale[1], 0.65);
  EXPECT_EQ(frame[0], 1);
  EXPECT_EQ(frame[1], 2);
  EXPECT_GT(since[0], 0) << "the process started before its first frame";
  // Times since launch are in seconds and intervals in milliseconds, hence the factor of 1000.
  EXPECT_NEAR(interval[0], since[0] * 1000, 0.01) << "the first interval runs from the launch";
  EXPECT_NEAR(interval[1], (since[1] - since[0]) * 1000, 0.01);
  std::filesystem::remove(path);
}

TEST(FrameTimeLog, AnUnwritablePathIsReported) {
  eng::FrameTimeLog log;
  std::string error;
  EXPECT_FALSE(log.open("/no/such/folder/frames.txt", error));
  EXPECT_NE(error.find("/no/such/folder/frames.txt"), std::string::npos);
  log.presented(1);  // harmless
}

}  // namespace
