/*
 * Shows a full-screen tip card through the interstitial interface. The loader picks a tip by the
 * day number and passes a card to onLoaded; showing that card builds its canvas and reports it as
 * shown. A CardCloser on the root entity then waits for input, destroys the entity and calls back,
 * so that the card can report its dismissal. Cards turned off in the preferences fail at loading,
 * and a headless run normally fails at showing.
 */
#include "frontend/local_cards.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/entity.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/ui/ui.h"
#include "engine/ui/widgets.h"
#include "frontend/localization.h"

namespace gw {
namespace {

constexpr int kCardSortOrder = 1000;  // above every other canvas

const Tip kFallbackTip{"Look before you judge: every tool shows something the eye alone misses.",
                       "Сначала осмотр, потом приговор: каждый инструмент покажет то, чего не видит глаз."};

// Holds the on-screen entities through closer_, which is empty before the card is built and after
// it closes, so destroy() may be called in either state.
class LocalCard : public InterstitialAd {
 public:
  LocalCard(eng::Runtime& rt, Tip tip) : rt_(rt), tip_(std::move(tip)) {}
  ~LocalCard() override { destroy(); }

  void show() override {
    // shown_ is not reset on closing, so a card can be shown once. A headless refusal returns
    // before setting it, and show() may then be tried again.
    if (shown_) return;
    if (rt_.headless() && !LocalCardLoader::showHeadless()) {
      if (events.failedToShow) events.failedToShow();
      return;
    }
    shown_ = true;
    // Built before the events go out, so the card's entities exist when the handlers run.
    build();
    if (events.shown) events.shown();
    if (events.impression) events.impression();
  }

  void destroy() override {
    if (closer_) {
      // Cleared first, so that removal from code is not reported as a dismissal and the closer
      // keeps no callback into a card being destructed.
      closer_->closed = nullptr;
      rt_.destroy(closer_->entity());
    }
    closer_ = nullptr;
  }

 private:
  void build() {
    const auto* loc = rt_.findComponent<Localization>();
    // Without a Localization component the saved preference decides, and anything but "ru" there
    // means English.
    const bool ru = loc ? loc->lang == LocalizationLanguage::Russian : rt_.prefs().getString("Lang") == "ru";
    eng::Entity& root = rt_.createEntity("AdCard");
    root.addComponent<eng::Canvas>().setSortOrder(kCardSortOrder);
    eng::RectTransform& bg = eng::uiElement(rt_, "Backdrop", root);
    bg.setAnchors({0, 0}, {1, 1});
    bg.setSizeDelta({0, 0});
    // Plain black: a full-screen black quad is a shade the renderer folds into the picture under it,
    // where a tinted one would be blended over every pixel of the live game.
    bg.entity().addComponent<eng::Image>().setColor({0, 0, 0, 0.94f});
    eng::RectTransform& panel = eng::uiElement(rt_, "Card", root);
    panel.place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1100, 520});
    eng::widgets::panel(rt_, panel.entity(), "Panel", {0.09f, 0.1f, 0.11f, 1})
        .rectTransform()
        .setAnchors({0, 0}, {1, 1});
    addText(panel.entity(), "Title", ru ? "СОВЕТ ПО ДОСМОТРУ" : "INSPECTION TIP", 56, {0, 170}, {1000, 90},
            eng::widgets::kStyle.accent);
    addText(panel.entity(), "Tip", ru ? tip_.ru : tip_.en, 40, {0, 10}, {980, 220}, eng::widgets::kStyle.text);
    addText(panel.entity(), "Close", ru ? "Щёлкните или нажмите любую клавишу" : "Click or press any key", 28,
            {0, -190}, {1000, 60}, {0.7f, 0.7f, 0.68f, 1});
    auto& closer = root.addComponent<CardCloser>();
    // CardCloser::close() has already asked for the root to be destroyed, so only the reference is
    // dropped here. That comes before the event, so a handler that calls destroy() finds nothing
    // left to remove.
    closer.closed = [this] {
      closer_ = nullptr;
      if (events.dismissed) events.dismissed();
    };
    closer_ = &closer;
  }

  void addText(eng::Entity& parent, const char* name, const std::string& text, float size, eng::Vec2 pos, eng::Vec2 box,
               eng::Color color) {
    eng::RectTransform& r = eng::uiElement(rt_, name, parent);
    r.place({0.5f, 0.5f}, {0.5f, 0.5f}, pos, box);
    eng::Label& l = eng::widgets::label(rt_, r.entity(), "Text", text, size, eng::HAlign::Center);
    l.rectTransform().setAnchors({0, 0}, {1, 1});
    l.rectTransform().setSizeDelta({0, 0});
    l.setAlignment(eng::HAlign::Center, eng::VAlign::Middle);
    l.setWrap(true);
    l.setColor(color);
  }

  eng::Runtime& rt_;
  Tip tip_;
  eng::Ref<CardCloser> closer_;
  bool shown_ = false;
};

}  // namespace

std::vector<Tip> loadTips(const std::string& contentDir) {
  const std::string path = contentDir + "/tips.json";
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  const nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
  std::vector<Tip> tips;
  // An entry lacking either language is skipped by itself; the remaining tips still load.
  if (in && doc.is_object() && doc.contains("tips") && doc["tips"].is_array())
    for (const auto& t : doc["tips"])
      if (t.is_object() && t.contains("en") && t["en"].is_string() && t.contains("ru") && t["ru"].is_string())
        tips.push_back({t["en"].get<std::string>(), t["ru"].get<std::string>()});
  // Guarantees at least one tip, which request() needs because it divides by the size of the list.
  if (tips.empty()) {
    eng::logWarning(path, ": no tips could be read; the cards show the built-in one");
    tips.push_back(kFallbackTip);
  }
  return tips;
}

bool& LocalCardLoader::showHeadless() {
  static bool on = false;
  return on;
}

void LocalCardLoader::request(const std::string& adUnitId) {
  if (!owner_) return;
  eng::Runtime& rt = owner_->runtime();
  // A preference that was never saved counts as on.
  if (rt.prefs().getInt("AdCards", 1) == 0) {
    if (onFailedToLoad) onFailedToLoad("cards are turned off in the settings");
    return;
  }
  // The tips are read at the first request that gets this far and kept by this loader, including
  // the built-in one after a failed read.
  if (!tipsLoaded_) {
    tips_ = loadTips(rt.contentDir());
    tipsLoaded_ = true;
  }
  // One tip per day in turn; the game's random sequence is left alone.
  const size_t day = static_cast<size_t>(std::max(0, rt.prefs().getInt("DayNum")));
  // The remainder wraps the day around the list: with 5 tips, day 7 shows index 2. A negative day
  // has been raised to 0 before the conversion to an unsigned type.
  const Tip& tip = tips_[day % tips_.size()];
  // Called from within request() itself, so the handlers must be set before the request is made.
  if (onLoaded) onLoaded(std::make_shared<LocalCard>(rt, tip));
}

void CardCloser::onUpdate() {
  if (shownFrame_) {
    shownFrame_ = false;
    return;
  }
  const eng::Input& in = input();
  // Only a first touch that began this frame counts, so a finger already resting on the screen
  // does not close the card.
  const bool touched = !in.touches().empty() && in.touches().front().phase == eng::TouchPhase::Began;
  if (in.anyKeyDown() || in.mouseButtonDown(eng::MouseButton::Left) || in.mouseButtonDown(eng::MouseButton::Right) ||
      touched)
    close();
}

void CardCloser::close() {
  // Moved to a local because the callback has to outlive this component, whose entity is destroyed
  // before it runs. Emptying the member also keeps a second close() from reporting again.
  auto done = std::move(closed);
  closed = nullptr;
  runtime().destroy(entity());
  if (done) done();
}

}  // namespace gw
