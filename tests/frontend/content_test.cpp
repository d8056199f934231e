// The dialogue content: 52 lines, each with a known speaker, both subtitle files, the same cues in
// both languages, and cue times that fit the clip the game speaks.
#include "engine/audio/speech.h"
#include "frontend/dialogue_lines.h"
#include "frontend/srt_parser.h"
#include "frontend/subtitle_displayer.h"
#include "frontend_fixture.h"

namespace {

TEST(DialogueContent, EveryLineHasBothSubtitlesWhoseCuesFitTheSpokenClip) {
  const gw::DialogueLoad load = gw::loadDialogue(GW_CONTENT_DIR);
  ASSERT_TRUE(load.ok()) << load.error;
  ASSERT_EQ(load.lines.size(), 52u);
  eng::Speech speech;
  speech.setVoicesFile(std::string(GW_CONTENT_DIR) + "/voices.json");
  const auto speakers = speech.speakers();
  const bool voiced = eng::Speech::available();
  for (size_t n = 0; n < load.lines.size(); ++n) {
    const gw::DialogueLine& line = load.lines[n];
    SCOPED_TRACE("line " + std::to_string(n) + " (" + line.name + ")");
    EXPECT_NE(std::find(speakers.begin(), speakers.end(), line.speaker), speakers.end()) << line.speaker;
    ASSERT_TRUE(line.subtitleEn && line.subtitleRu);
    const gw::SRTParser en(line.subtitleEn), ru(line.subtitleRu);
    ASSERT_EQ(en.blocks().size(), line.cues.size());
    ASSERT_EQ(ru.blocks().size(), line.cues.size());
    for (size_t c = 0; c < line.cues.size(); ++c) {
      EXPECT_EQ(gw::SubtitleDisplayer::shownText(en.blocks()[c].Text), line.cues[c].en);
      EXPECT_EQ(gw::SubtitleDisplayer::shownText(ru.blocks()[c].Text), line.cues[c].ru);
      EXPECT_NE(line.cues[c].ru.find_first_of("\xD0\xD1"), std::string::npos) << "not Russian: " << line.cues[c].ru;
      EXPECT_DOUBLE_EQ(en.blocks()[c].From, ru.blocks()[c].From);
      EXPECT_DOUBLE_EQ(en.blocks()[c].To, ru.blocks()[c].To);
      if (c > 0) {
        EXPECT_GE(en.blocks()[c].From, en.blocks()[c - 1].To);
      }
    }
    if (!voiced) continue;
    // Each cue is written where its words fall, less the display's lead (rounded to milliseconds).
    const gw::LineVoice voice = gw::speakLine(speech, line);
    ASSERT_TRUE(voice.clip);
    for (size_t c = 0; c < line.cues.size(); ++c) {
      EXPECT_NEAR(en.blocks()[c].From, std::max(0.0, voice.times[c].from - gw::kSubtitleLead), 0.002);
      EXPECT_NEAR(en.blocks()[c].To, voice.times[c].to - gw::kSubtitleLead, 0.002);
    }
  }
}

// The longest a line may last before the next one of its script starts and cuts it (seconds of
// game time from the scripts of the intro and the missions).
struct Budget {
  int line;
  float seconds;
};
constexpr Budget kBudgets[] = {{0, 33},  {2, 30},  {17, 13}, {20, 8},  {22, 55}, {33, 9.5f}, {34, 7},  {35, 8},
                               {37, 10}, {38, 16}, {39, 7},  {40, 11}, {41, 6},  {42, 7.5f}, {43, 29}, {44, 11},
                               {45, 6},  {46, 31}, {47, 6},  {48, 18}, {49, 7},  {50, 19}};

TEST(DialogueContent, LinesEndBeforeTheirScriptsStartTheNextOne) {
  if (!eng::Speech::available()) GTEST_SKIP() << "espeak-ng is not available";
  const gw::DialogueLoad load = gw::loadDialogue(GW_CONTENT_DIR);
  ASSERT_TRUE(load.ok()) << load.error;
  eng::Speech speech;
  speech.setVoicesFile(std::string(GW_CONTENT_DIR) + "/voices.json");
  for (const Budget& b : kBudgets) {
    const gw::LineVoice voice = gw::speakLine(speech, load.lines[static_cast<size_t>(b.line)]);
    ASSERT_TRUE(voice.clip);
    EXPECT_LT(voice.clip->length(), b.seconds) << "line " << b.line;
  }
}

TEST(DialogueContent, BrokenListNamesTheFileAndField) {
  EXPECT_NE(gw::parseDialogue("{\"lines\": 3}", "lines.json").error.find("lines.json"), std::string::npos);
  const gw::DialogueLoad noText =
      gw::parseDialogue(R"({"lines": [{"name": "a", "speaker": "Brother", "cues": [{"en": "Hi"}]}]})", "x.json");
  EXPECT_NE(noText.error.find("x.json: lines[0].cues[0]"), std::string::npos) << noText.error;
  const gw::DialogueLoad shortList = gw::parseDialogue(
      R"({"lines": [{"name": "a", "speaker": "Brother", "cues": [{"en": "Hi", "ru": "Привет"}]}]})", "x.json");
  EXPECT_NE(shortList.error.find("needs 52"), std::string::npos) << shortList.error;
}

}  // namespace
