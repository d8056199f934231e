#include "scenes/game/dialogue_ui.h"

#include "engine/audio/source.h"
#include "engine/ui/ui.h"
#include "engine/ui/widgets.h"
#include "frontend/dialog_manager.h"
#include "frontend/dialogue_library.h"

namespace scenes {
namespace {

const eng::Color kSubtitleColor{1, 0.95f, 0.82f, 0};  // starts faded out
constexpr float kShadowOffset = 3;                    // canvas units down and right
constexpr float kShadowAlpha = 0.85f;                 // of the label's own alpha

// A dark copy of the label behind it, so subtitles read over the floodlights too.
class SubtitleShadow : public eng::Component {
 public:
  eng::Ref<eng::Label> source;
  void onLateUpdate() override {
    auto* self = entity().getComponent<eng::Label>();
    if (!self || !source) return;
    self->setText(source->entity().activeInHierarchy() ? source->text() : std::string());
    self->setFontSize(source->fontSize());
    self->setColor({0, 0, 0, source->color().a * kShadowAlpha});
  }
};

// A label filling parent, bottom-aligned and wrapped.
eng::Label& bottomLabel(eng::Runtime& rt, eng::Entity& parent, const char* name) {
  eng::Label& l = eng::widgets::label(rt, parent, name, "", gw::SubtitleDisplayer::kFontSize, eng::HAlign::Center);
  eng::RectTransform& r = l.rectTransform();
  r.setAnchors({0, 0}, {1, 1});
  r.setAnchoredPosition({0, 0});
  r.setSizeDelta({0, 0});
  l.setAlignment(eng::HAlign::Center, eng::VAlign::Bottom);
  l.setWrap(true);
  return l;
}

// One of the two subtitle labels, with its shadow drawn before it.
eng::Label& subtitleLabel(eng::Runtime& rt, eng::Entity& parent, const char* name) {
  eng::Label& shadow = bottomLabel(rt, parent, "Shadow");
  shadow.rectTransform().setAnchoredPosition({kShadowOffset, -kShadowOffset});
  eng::Label& l = bottomLabel(rt, parent, name);
  l.setColor(kSubtitleColor);
  shadow.entity().addComponent<SubtitleShadow>().source = &l;
  l.entity().setActive(false);
  return l;
}

}  // namespace

gw::DialogManager& buildDialogue(eng::Runtime& rt, eng::Entity& canvas) {
  eng::RectTransform& place = eng::uiElement(rt, "DialogueSubtitles", canvas);
  place.place({0.5f, 0}, {0.5f, 0}, {0, 280}, {1500, 130});
  auto& display = place.entity().addComponent<gw::SubtitleDisplayer>();
  display.Text = &subtitleLabel(rt, place.entity(), "Text");
  display.Text2 = &subtitleLabel(rt, place.entity(), "Text2");
  display.FadeTime = gw::kSubtitleFade;

  eng::Entity& e = rt.createEntity("DialogManager");
  auto& dialog = e.addComponent<gw::DialogManager>();
  dialog.aus = &e.addComponent<eng::AudioSource>();
  dialog.SubtitleDisplay = &display;
  gw::DialogueLibrary::fill(rt, dialog);
  // The guided first days play their lines within minutes: their voices are made in the background
  // from the start (day 1: the walk and the first shift; day 2: Simon and the vehicle shift).
  const int day = rt.prefs().getInt("DayNum", 1);
  const auto ahead = [&dialog](int from, int to) {
    for (int n = from; n <= to; ++n) dialog.prefetch(n);
  };
  if (day == 1) ahead(33, 44);
  if (day == 2) {
    ahead(0, 0);
    ahead(45, 51);
  }
  return dialog;
}

}  // namespace scenes
