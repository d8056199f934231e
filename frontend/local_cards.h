// The game's own interstitial: a full-screen card with a tip about inspection in the current
// language, ready the moment it is asked for, closed by a click, a touch or any key. Nothing is
// fetched: the tips come with the content (tips.json). A headless run has no one to show a card
// to, so there the show fails and the next card is loaded, unless tests ask for cards.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "frontend/ad_manager.h"

namespace gw {

struct Tip {
  std::string en, ru;
};

// The tips of dir/tips.json; one built-in tip when the file is missing or broken (logged).
std::vector<Tip> loadTips(const std::string& contentDir);

class LocalCardLoader : public InterstitialLoader {
 public:
  // Shows cards in headless runs too (tests).
  static bool& showHeadless();

  explicit LocalCardLoader(eng::Component& owner) : owner_(&owner) {}
  void request(const std::string& adUnitId) override;

 private:
  eng::Ref<eng::Component> owner_;
  std::vector<Tip> tips_;
  bool tipsLoaded_ = false;
};

// The card on screen; closes itself on a click, touch or key and reports the dismissal.
class CardCloser : public eng::Component {
 public:
  std::function<void()> closed;
  void onUpdate() override;
  void close();

 private:
  bool shownFrame_ = true;  // the input of the frame that showed the card does not close it
};

}  // namespace gw
