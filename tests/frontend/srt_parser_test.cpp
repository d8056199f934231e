// The SubRip parser on a table of texts, and the cue lookup as time passes.
#include "frontend/srt_parser.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace {

using gw::SRTParser;
using gw::SubtitleBlock;

struct Cue {
  int index;
  double from, to;
  std::string text;
};

struct ParseCase {
  const char* name;
  // No value stands for a missing file and an empty string for an empty one. Both give no cues,
  // but only the missing file is logged.
  std::optional<std::string> text;
  std::vector<Cue> cues;
};

void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

class SubRipText : public ::testing::TestWithParam<ParseCase> {};

TEST_P(SubRipText, ParsesToItsCues) {
  const ParseCase& c = GetParam();
  eng::log().startCapture();
  const SRTParser parser(c.text);
  eng::log().stopCapture();
  const auto& blocks = parser.blocks();
  // This must stop the test on a mismatch, because the loop indexes the expected cues by the
  // parser's count.
  ASSERT_EQ(blocks.size(), c.cues.size());
  for (size_t i = 0; i < blocks.size(); ++i) {
    EXPECT_EQ(blocks[i].Index, c.cues[i].index);
    EXPECT_DOUBLE_EQ(blocks[i].From, c.cues[i].from);
    EXPECT_DOUBLE_EQ(blocks[i].To, c.cues[i].to);
    EXPECT_DOUBLE_EQ(blocks[i].Length, c.cues[i].to - c.cues[i].from);
    EXPECT_EQ(blocks[i].Text, c.cues[i].text);
  }
  EXPECT_EQ(eng::log().contains("Subtitle file is null"), !c.text.has_value());
}

// Whatever line ending comes in, a finished text line is stored with "\r\n"; only a last line cut
// off by the end of the text, like "second", goes without. Times are in seconds: 01:02:03.5 is
// 3600 + 120 + 3.5 = 3723.5. After a broken time line the index is kept while lines are skipped,
// so "Found" is still cue 1.
const ParseCase kCases[] = {
    {"LineFeeds",
     "1\n00:00:01.000 --> 00:00:02.500\nHello\n\n2\n00:00:03.000 --> 00:00:04.000\nTwo\nlines\n\n",
     {{1, 1, 2.5, "Hello\r\n"}, {2, 3, 4, "Two\r\nlines\r\n"}}},
    {"CarriageReturnLineFeeds", "1\r\n00:00:01,000 --> 00:00:02,000\r\nHello\r\n\r\n", {{1, 1, 2, "Hello\r\n"}}},
    {"CarriageReturnsAlone", "1\r00:00:00,250 --> 00:00:01,000\rHi\r\r", {{1, 0.25, 1, "Hi\r\n"}}},
    {"DecimalCommas", "1\n00:00:01,500 --> 00:00:03,000\nComma\n\n", {{1, 1.5, 3, "Comma\r\n"}}},
    {"HoursAndMinutesCount", "7\n01:02:03.5 --> 01:02:04.25\nLate\n", {{7, 3723.5, 3724.25, "Late\r\n"}}},
    {"BrokenTimeLineIsSkippedUntilOneParses",
     "1\n00:00:xx,000 --> 00:00:02,000\nnot a time either\n00:00:05,000 --> 00:00:06,000\nFound\n\n",
     {{1, 5, 6, "Found\r\n"}}},
    {"OnlyOneTimeOnTheLineDoesNotParse",
     "1\n00:00:01,000 -->\n00:00:02,000 --> 00:00:03,000\nOk\n\n",
     {{1, 2, 3, "Ok\r\n"}}},
    {"CueThatNeverEndsIsClosedByTheEndOfTheFile",
     "3\n00:00:01,000 --> 00:00:02,000\nfirst\nsecond",
     {{3, 1, 2, "first\r\nsecond"}}},
    {"LinesBeforeAnIndexAreSkipped",
     "WEBVTT\nnote\n\n4\n00:00:00,000 --> 00:00:00,500\nGo\n\n",
     {{4, 0, 0.5, "Go\r\n"}}},
    {"EmptyFile", "", {}},
    {"NoFile", std::nullopt, {}},
};

INSTANTIATE_TEST_SUITE_P(Frontend, SubRipText, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SubRipLookup, BlankBetweenCuesAtMostOneDropPerLookupAndNothingAfterTheLast) {
  // B lasts 10 ms, less than a frame of 1/60 s, and C starts exactly when B ends.
  SRTParser p(
      std::string("1\n00:00:01,000 --> 00:00:02,000\nA\n\n2\n00:00:03,000 --> 00:00:03,010\nB\n\n"
                  "3\n00:00:03,010 --> 00:00:05,000\nC\n\n"));
  // Blank is one shared object compared by address, and means that a cue is still to come; null
  // means that none is left.
  EXPECT_EQ(p.GetForTime(0.5), &SubtitleBlock::Blank());
  // A cue already shows at its exact start time.
  EXPECT_EQ(p.GetForTime(1.0)->Text, "A\r\n");
  EXPECT_EQ(p.GetForTime(2.5), &SubtitleBlock::Blank());  // A dropped, B not yet
  // A lookup one frame past B's end drops only B and shows C; B was shown for its frame before.
  EXPECT_EQ(p.GetForTime(3.0)->Text, "B\r\n");
  EXPECT_EQ(p.GetForTime(3.02)->Text, "C\r\n");
  // This lookup drops C, the last cue. Dropped cues do not return, so times must be asked for in
  // rising order.
  EXPECT_EQ(p.GetForTime(6.0), nullptr);
  EXPECT_EQ(p.GetForTime(7.0), nullptr);
}

TEST(SubRipLookup, EmptyListHasNoCue) {
  SRTParser p(std::string(""));
  // With no cue to wait for, the answer is null at once, not the blank.
  EXPECT_EQ(p.GetForTime(0), nullptr);
}

}  // namespace
