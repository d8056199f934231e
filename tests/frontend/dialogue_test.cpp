// Voiced dialogue: line 37 played in the real "Game" scene is heard in the mix and its cues stand
// on the subtitle labels while their words are spoken, in English and in Russian; the display's
// cross-fade timing; a line number outside the list.
#include <cstring>

#include "engine/audio/audio_system.h"
#include "engine/audio/speech.h"
#include "frontend/dialog_manager.h"
#include "frontend/dialogue_lines.h"
#include "frontend/localization.h"
#include "frontend/srt_parser.h"
#include "frontend_fixture.h"
#include "scenes/scenes.h"

namespace {

using fronttest::FrontendTest;
using fronttest::kFrame;

std::vector<int16_t> wavSamples(const fronttest::fs::path& path) {
  const std::string b = fronttest::readFile(path);
  std::vector<int16_t> s(b.size() > 44 ? (b.size() - 44) / 2 : 0);
  if (!s.empty()) std::memcpy(s.data(), b.data() + 44, s.size() * 2);
  return s;
}

// Mean square of the difference of two stereo captures over [from, to) seconds.
double differenceEnergy(const std::vector<int16_t>& a, const std::vector<int16_t>& b, double from, double to) {
  const size_t lo = static_cast<size_t>(from * 44100) * 2, hi = static_cast<size_t>(to * 44100) * 2;
  double sum = 0;
  size_t n = 0;
  for (size_t i = lo; i < hi && i < a.size() && i < b.size(); ++i, ++n) {
    const double d = (a[i] - b[i]) / 32768.0;
    sum += d * d;
  }
  return n ? sum / n : 0;
}

struct Shown {
  double t;  // seconds since the line started
  std::string text;
  float alpha;
};

class LineInGame : public FrontendTest, public ::testing::WithParamInterface<const char*> {
 protected:
  static constexpr int kLine = 37;
  static constexpr float kPlay = 7;  // seconds captured after the line starts

  // Runs "Game" on day 11 (a day whose start pauses for no introduction) for a second, then (when speak) line 37,
  // capturing the mix; returns what the subtitle labels showed each frame.
  std::vector<Shown> play(eng::Runtime& rt, const fronttest::fs::path& wav, bool speak) {
    rt.prefs().setInt("DayNum", 11);
    rt.prefs().setString("Lang", GetParam());
    scenes::registerAll(rt);
    rt.loadSceneNow("Game");
    auto& audio = rt.system<eng::AudioSystem>();
    EXPECT_TRUE(audio.startCapture(wav));
    gw::DialogManager* d = rt.findComponent<gw::DialogManager>();
    if (!d) return {};
    if (speak) {
      dialog = d;
      d->StartPlayAudio(kLine);
    }
    std::vector<Shown> shown;
    for (float t = 0; t < kPlay; t += kFrame) {
      rt.frame(kFrame);
      for (const auto& l : {d->SubtitleDisplay->Text, d->SubtitleDisplay->Text2})
        if (l && l->entity().activeInHierarchy() && !l->text().empty())
          shown.push_back({t + kFrame, l->text(), l->color().a});
    }
    audio.stopCapture();
    return shown;
  }
  gw::DialogManager* dialog = nullptr;
};

TEST_P(LineInGame, IsHeardAndItsCuesStandOnTheLabelsWhileTheirWordsAreSpoken) {
  if (!eng::Speech::available()) GTEST_SKIP() << "espeak-ng is not available";
  const bool russian = std::string(GetParam()) == "ru";
  const std::vector<Shown> shown = play(rt, dir / "with.wav", true);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->lang, russian ? gw::LocalizationLanguage::Russian : gw::LocalizationLanguage::English);
  const eng::ClipHandle clip = dialog->audiolist[kLine].AudioClip;
  ASSERT_TRUE(clip);
  EXPECT_GT(clip->length(), 2.f);

  // The cue times of the language's subtitles, as the display reads them.
  gw::SRTParser cues(russian ? dialog->audiolist[kLine].Subtitle_RUS : dialog->audiolist[kLine].Subtitle);
  ASSERT_GE(cues.blocks().size(), 2u);
  for (const gw::SubtitleBlock& cue : cues.blocks()) {
    // Words of the cue run from its start plus the display's lead to its end plus the lead.
    const double wordsFrom = cue.From + gw::kSubtitleLead, wordsTo = cue.To + gw::kSubtitleLead;
    const std::string text = gw::SubtitleDisplayer::shownText(cue.Text);
    bool fullDuringWords = false, outsideLine = false;
    for (const Shown& s : shown)
      if (s.text == text) {
        if (s.t >= wordsFrom && s.t <= wordsTo + 0.1 && s.alpha > 0.99f) fullDuringWords = true;
        if (s.t > clip->length() + 2 * gw::kSubtitleFade + 0.3) outsideLine = s.alpha > 0.01f;
      }
    EXPECT_TRUE(fullDuringWords) << text;
    EXPECT_FALSE(outsideLine) << text;
    // The text is the language's own: Cyrillic letters start with the bytes D0 or D1.
    EXPECT_EQ(text.find_first_of("\xD0\xD1") != std::string::npos, russian) << text;
  }
  // Once the line is over, both labels are hidden again.
  EXPECT_FALSE(dialog->SubtitleDisplay->Text->entity().activeInHierarchy());
  EXPECT_FALSE(dialog->SubtitleDisplay->Text2->entity().activeInHierarchy());

  // The same run without the line: what differs in the mix is the voice, and only while it plays.
  const auto with = wavSamples(dir / "with.wav");
  {
    eng::Runtime silent;  // the same day with the same seed sounds the same but for the line
    prepare(silent, dir / "silent.json");
    play(silent, dir / "without.wav", false);
  }
  const auto without = wavSamples(dir / "without.wav");
  EXPECT_GT(differenceEnergy(with, without, 0.1, clip->length()), 1e-4);
  EXPECT_LT(differenceEnergy(with, without, clip->length() + 0.3, kPlay), 1e-7);
}

INSTANTIATE_TEST_SUITE_P(Frontend, LineInGame, ::testing::Values("en", "ru"),
                         [](const auto& info) { return std::string(info.param) == "ru" ? "Russian" : "English"; });

class SubtitleTiming : public FrontendTest {
 protected:
  gw::DialogManager& manager(float fade, const std::string& srt) {
    gw::DialogManager* d = nullptr;
    rt.construct([&] {
      eng::Entity& e = rt.createEntity("Dialog");
      auto& display = e.addComponent<gw::SubtitleDisplayer>();
      display.FadeTime = fade;
      for (auto* l : {&display.Text, &display.Text2}) *l = &rt.createEntity("Label", &e).addComponent<eng::Label>();
      d = &e.addComponent<gw::DialogManager>();
      d->SubtitleDisplay = &display;
      d->audiolist.push_back({"test", eng::makeClip("beep", 1000, std::vector<float>(3000, 0.2f)), srt, srt});
    });
    return *d;
  }
  // The alpha of the label showing text, or -1 when none does.
  float alphaOf(gw::DialogManager& d, const std::string& text) {
    for (const auto& l : {d.SubtitleDisplay->Text, d.SubtitleDisplay->Text2})
      if (l->entity().activeInHierarchy() && l->text() == text) return l->color().a;
    return -1;
  }
};

TEST_F(SubtitleTiming, CueAtZeroFadesInAfterOneFrameTwoFadesAndAThirdOfAFade) {
  gw::DialogManager& d = manager(0.5f, "1\n00:00:00,000 --> 00:00:04,000\nNow\n\n");
  d.StartPlayAudio(0);
  double firstVisible = -1, full = -1;
  for (int f = 1; f <= 240; ++f) {
    rt.frame(kFrame);
    const float a = alphaOf(d, "Now");
    if (a > 0 && firstVisible < 0) firstVisible = f * kFrame;
    if (a >= 1 && full < 0) full = f * kFrame;
  }
  // One frame, two opening fades of 0.5 s, a pause of 0.5 / 3 s.
  EXPECT_NEAR(firstVisible, 1.0 / 60 + 1.0 + 0.5 / 3, 2.5 * kFrame);
  EXPECT_NEAR(full - firstVisible, 0.5, 2.5 * kFrame);
}

TEST_F(SubtitleTiming, GapBetweenCuesFadesToBlankAndTheLabelsHideAfterTheLast) {
  gw::DialogManager& d = manager(0.25f,
                                 "1\n00:00:00,500 --> 00:00:01,500\nOne\n\n2\n00:00:03,000 --> "
                                 "00:00:04,000\nTwo\n\n");
  d.StartPlayAudio(0);
  const double start = 1.0 / 60 + 0.5;  // the subtitle clock starts after the opening fades
  const auto at = [&](double t) {
    while (rt.time().time() < t - 1e-6) rt.frame(kFrame);
  };
  at(start + 1.2);
  EXPECT_GT(alphaOf(d, "One"), 0.99f);
  at(start + 2.6);  // in the gap: the blank cue stands, "One" has faded out
  EXPECT_LT(alphaOf(d, "One"), 0.01f);
  EXPECT_LT(alphaOf(d, "Two"), 0.f);
  at(start + 3.7);
  EXPECT_GT(alphaOf(d, "Two"), 0.99f);
  at(start + 5.0);
  EXPECT_FALSE(d.SubtitleDisplay->Text->entity().activeInHierarchy());
  EXPECT_FALSE(d.SubtitleDisplay->Text2->entity().activeInHierarchy());
}

TEST_F(SubtitleTiming, MissingSubtitlesPlayTheClipAndShowNothing) {
  auto& audio = rt.system<eng::AudioSystem>();
  (void)audio;
  gw::DialogManager* d = nullptr;
  rt.construct([&] {
    eng::Entity& e = rt.createEntity("Dialog");
    auto& display = e.addComponent<gw::SubtitleDisplayer>();
    for (auto* l : {&display.Text, &display.Text2}) *l = &rt.createEntity("Label", &e).addComponent<eng::Label>();
    d = &e.addComponent<gw::DialogManager>();
    d->SubtitleDisplay = &display;
    d->aus = &e.addComponent<eng::AudioSource>();
    d->audiolist.push_back({"silent text", eng::makeClip("beep", 1000, std::vector<float>(3000, 0.2f)), {}, {}});
  });
  d->StartPlayAudio(0);
  rt.frame(kFrame);
  EXPECT_TRUE(d->aus->isPlaying());
  for (int f = 0; f < 120; ++f) rt.frame(kFrame);
  EXPECT_EQ(eng::log().countLine("error: Subtitle file is null"), 1);
}

TEST_F(SubtitleTiming, LineOutsideTheListLogsAndPlaysNothing) {
  gw::DialogManager& d = manager(0.25f, "");
  d.aus = &d.entity().addComponent<eng::AudioSource>();
  d.StartPlayAudio(52);
  d.StartPlayAudio(-1);
  rt.frame(kFrame);
  EXPECT_FALSE(d.aus->isPlaying());
  EXPECT_TRUE(eng::log().contains("dialogue: line 52 is not in the list"));
  EXPECT_TRUE(eng::log().contains("dialogue: line -1 is not in the list"));
  EXPECT_FALSE(d.SubtitleDisplay->Text->entity().activeInHierarchy() && !d.SubtitleDisplay->Text->text().empty());
}

TEST_F(SubtitleTiming, DelayedStartWaitsWholeSecondsOfGameTime) {
  gw::DialogManager& d = manager(0.25f, "1\n00:00:00,000 --> 00:00:01,000\nLate\n\n");
  d.aus = &d.entity().addComponent<eng::AudioSource>();
  d.startRoutine(d.StartPlayAudioDellay(0, 13));
  run(12.9f);
  EXPECT_FALSE(d.aus->isPlaying());
  run(0.2f);
  EXPECT_TRUE(d.aus->isPlaying());
}

}  // namespace
