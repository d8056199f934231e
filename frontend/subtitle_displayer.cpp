/*
 * Plays the cues of one subtitle text by polling the parser with the time passed and swapping two
 * labels whenever the cue changes. The label in front gets the new text and fades in while the
 * other fades out. Polling pauses during a swap, so a new cue is picked up once the fade in has
 * ended.
 */
#include "frontend/subtitle_displayer.h"

#include <utility>

#include "engine/anim/tween.h"
#include "engine/core/entity.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "frontend/srt_parser.h"

namespace gw {

void SubtitleDisplayer::onCreate() {
  bindRoutine("Begin", [this] { return Begin(); });
  applySettings(GameSettings::load(prefs()));
}

void SubtitleDisplayer::applySettings(const GameSettings& s) {
  for (const auto& l : {Text, Text2})
    if (l) l->setFontSize(kFontSize * s.subtitleSize);
}

std::string SubtitleDisplayer::shownText(const std::string& cueText) {
  std::string out;
  out.reserve(cueText.size());
  for (char c : cueText)
    if (c != '\r') out += c;
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

void SubtitleDisplayer::startFade(eng::Ref<eng::Label> label, float alpha) {
  if (!label) return;
  // In: slow start; out: slow end.
  const eng::Ease ease = alpha > 0.5f ? eng::Ease::InSine : eng::Ease::OutSine;
  eng::Label* l = label.get();
  eng::Tweener& tw = eng::Tweener::on(l->entity());
  // Stops a fade still running on this label, so that two tweens do not set its colour at once.
  tw.killAll();
  // The tween holds the Ref and tests it on each use, because the label can go away during the
  // fade.
  tw.alpha([label] { return label ? label->color() : eng::Color{}; },
           [label](const eng::Color& c) {
             if (label) label->setColor(c);
           },
           alpha, FadeTime, ease);
}

eng::Routine SubtitleDisplayer::fade(eng::Ref<eng::Label> label, float alpha) {
  startFade(label, alpha);
  // The wait happens even without a label, which keeps the timing the same.
  co_await eng::WaitSeconds{FadeTime};
}

eng::Routine SubtitleDisplayer::Begin() {
  eng::Ref<eng::Label> current = Text, other = Text2;
  for (const auto& l : {current, other})
    if (l) {
      l->setText("");
      l->entity().setActive(true);
    }
  co_await fade(current, 0);
  co_await fade(other, 0);

  SRTParser parser(Subtitle);
  // The clock starts after both opening fades, so at the default FadeTime a cue at 0 appears about
  // a second after Begin.
  const double start = time().time();
  // Compared by address and not read through, since the parser may have dropped that cue.
  const SubtitleBlock* shown = nullptr;
  bool first = true;
  while (true) {
    const SubtitleBlock* cue = parser.GetForTime(time().time() - start);
    if (!cue) break;
    if (!first && cue == shown) {
      co_await eng::NextFrame{};
      continue;
    }
    // A cue is told apart from the last by its place in the list, so two equal cues still swap.
    first = false;
    shown = cue;
    std::swap(current, other);
    if (current) current->setText(shownText(cue->Text));
    startFade(other, 0);
    // The old text gets a third of its fade, about 0.17 seconds by default, before the new one
    // starts to appear.
    co_await eng::WaitSeconds{FadeTime / 3};
    co_await fade(current, 1);
    co_await eng::NextFrame{};
  }
  // Both labels fade together, and the wait lets them finish before they are deactivated.
  startFade(current, 0);
  co_await fade(other, 0);
  for (const auto& l : {current, other})
    if (l) l->entity().setActive(false);
}

}  // namespace gw
