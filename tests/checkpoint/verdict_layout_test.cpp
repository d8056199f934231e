// The verdict display as the game builds it, with the game's own texts: at every window shape and in
// both languages its word, info line and "+ 1" stand apart and on screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "checkpoint/shift_texts.h"
#include "engine/ui/ui_system.h"
#include "shift_fixture.h"

namespace gw::test {
namespace {

struct Screen {
  int w, h;
};

void PrintTo(const Screen& s, std::ostream* os) { *os << s.w << "x" << s.h; }

struct Box {
  std::string piece;  // "word", "info" or "num"
  std::string text;
  eng::Rect rect;  // pixels: the line's advance width and its ascent and descent
};

class VerdictLayout : public ShiftTest, public ::testing::WithParamInterface<Screen> {
 protected:
  void SetUp() override {
    ShiftTest::SetUp();
    ShiftTextsLoad texts = loadShiftTexts(GW_CONTENT_DIR);
    ASSERT_TRUE(texts.ok()) << texts.error;
    registerShiftTemplates(rt, texts.texts);
    build(3);
    m->Verdict_Place->getComponent<eng::RectTransform>()->stretch();  // as the game's HUD places it
    rt.frame(kFrame);
  }

  // The display's text lines, told apart by what they say.
  std::vector<Box> pieces(const Verdict& v) {
    const eng::TextMetrics& metrics = rt.system<eng::UiSystem>().metrics();
    const std::string info = v.VerdictInfo->entity().getComponent<eng::Label>()->text();
    std::vector<Box> out;
    for (const eng::UiDrawCmd& c : rt.system<eng::UiSystem>().buildDrawList().cmds) {
      if (c.kind != eng::UiDrawKind::Text) continue;
      std::string piece;
      if (c.text == v.FinalText)
        piece = "word";
      else if (c.text == v.NumInfo->text())
        piece = "num";
      else if (info.find(c.text) != std::string::npos)
        piece = "info";
      else
        continue;  // the rest of the fixture's interface
      const float ascent = metrics.ascent(c.font, c.fontSize);
      const float descent = metrics.lineHeight(c.font, c.fontSize) - ascent;
      const eng::Vec2 base = c.rect.min;
      out.push_back({piece, c.text, {{base.x, base.y - descent}, {c.rect.max.x, base.y + ascent}}});
    }
    return out;
  }
};

bool overlap(const eng::Rect& a, const eng::Rect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

TEST_P(VerdictLayout, WordInfoLineAndScoreNeverOverlap) {
  const Screen s = GetParam();
  rt.input().setScreenSize({static_cast<float>(s.w), static_cast<float>(s.h)});
  const eng::Rect screen{{0, 0}, {static_cast<float>(s.w), static_cast<float>(s.h)}};
  for (auto lang : {LocalizationLanguage::English, LocalizationLanguage::Russian})
    for (auto kind : {ManagerGameType::Human, ManagerGameType::Vehicle})
      for (bool correct : {true, false})
        for (bool infected : {true, false}) {
          SCOPED_TRACE(std::string(lang == LocalizationLanguage::Russian ? "Russian" : "English") +
                       (kind == ManagerGameType::Vehicle ? " vehicle" : " survivor") + (correct ? " right" : " wrong") +
                       (infected ? " infected" : " healthy"));
          m->lang = lang;
          m->gameType = kind;
          m->SpawnVerdict(correct, infected);
          run(2.5f);  // the word is typed, the line and the tag are shown, nothing flies yet
          ASSERT_TRUE(m->Verdict_Install);
          const auto boxes = pieces(*m->Verdict_Install->getComponent<Verdict>());
          int words = 0, nums = 0, infos = 0;
          for (const Box& b : boxes) {
            words += b.piece == "word";
            nums += b.piece == "num";
            infos += b.piece == "info";
            EXPECT_TRUE(screen.contains(b.rect.min) && screen.contains(b.rect.max)) << b.text << " leaves the screen";
          }
          EXPECT_EQ(words, 1);
          EXPECT_EQ(nums, 1);
          EXPECT_GE(infos, 1);
          for (size_t i = 0; i < boxes.size(); ++i)
            for (size_t j = i + 1; j < boxes.size(); ++j)
              if (boxes[i].piece != boxes[j].piece) {
                EXPECT_FALSE(overlap(boxes[i].rect, boxes[j].rect)) << boxes[i].text << " / " << boxes[j].text;
              }
          run(3);  // the display is gone before the next
        }
}

INSTANTIATE_TEST_SUITE_P(Windows, VerdictLayout,
                         ::testing::Values(Screen{1280, 720}, Screen{1920, 1080}, Screen{800, 600}, Screen{720, 1280},
                                           Screen{2560, 1080}, Screen{640, 360}),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                           return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

}  // namespace
}  // namespace gw::test
