// Whole survivor days through the real "Game" scene: the scripted guard judges a survivor only
// after it has shown what it shows, so every infection's sign appears before its verdict.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "checkpoint/enum_names.h"
#include "game_fixture.h"
#include "visitors/blood_spray.h"
#include "visitors/dance_infected.h"
#include "visitors/human.h"
#include "visitors/insane.h"

namespace {

using namespace scenetest;
using gw::HumanInfected;
using gw::HumanSickType;

constexpr float kMouthReach = 1.5f;  // metres from a survivor within which its blood lands

// What a survivor had shown by the moment of its verdict.
struct Shown {
  bool judged = false;
  bool symptom = false;   // its symptom state played
  bool blood = false;     // blood sprayed from it
  bool radio = false;     // the dance fever's radio played
  bool laughter = false;  // an insane fit of laughter sounded
  bool still = false;     // at the verdict: a green or white skin, or bite wounds, were showing
};

// The state stem of each symptom's trigger.
const std::map<HumanSickType, std::string>& symptomStems() {
  static const std::map<HumanSickType, std::string> kStems = {
      {HumanSickType::Sneezing, "Sneez"},    {HumanSickType::Cough, "Cough"},   {HumanSickType::Headache, "Headache"},
      {HumanSickType::Eye, "Eye"},           {HumanSickType::Dance, "Dance"},   {HumanSickType::Shivering, "Shivering"},
      {HumanSickType::Laughing, "Laughing"}, {HumanSickType::Scared, "Scared"}, {HumanSickType::Spasm, "Spasm"},
  };
  return kStems;
}

bool radioPlaying(const eng::Ref<eng::Entity>& radio) {
  if (!radio || !radio->activeInHierarchy()) return false;
  const auto* source = radio->getComponent<eng::AudioSource>();
  return source && source->isPlaying();
}

bool woundShown(const eng::Entity& e) {
  if (e.name().starts_with("Bite") && e.activeInHierarchy()) return true;
  return std::ranges::any_of(e.children(), [](const eng::Entity* c) { return woundShown(*c); });
}

// The signs that show from the release on: skin tints and bite wounds.
bool stillSign(gw::Human& h) {
  const eng::Color skin = h.look ? h.look->skinColor() : eng::Color{};
  switch (h.infected_type) {
    case HumanInfected::GreenSkin:
      return skin == h.GreenColor;
    case HumanInfected::Shivering:
      return skin == h.WhiteColor;
    case HumanInfected::Bite:
      return woundShown(h.entity());
    default:
      return false;
  }
}

// Days 9 and 17 between them bring the radio, the blood cough, the laughter and still signs.
class GameSigns : public GameSceneTest, public ::testing::WithParamInterface<int> {
 protected:
  GameSigns() : GameSceneTest(GetParam(), 5) {}

  void watch(gw::Human& h, Shown& s) {
    if (s.judged) return;
    if (h.entity().layer() == gw::Human::kJudgedLayer) {
      s.judged = true;
      s.still = stillSign(h);
      return;
    }
    const auto stem = symptomStems().find(h.sickType);
    if (h.checkready && stem != symptomStems().end() && h.anim->currentState().starts_with(stem->second))
      s.symptom = true;
    for (const gw::BloodSpray* b : rt.findComponents<gw::BloodSpray>())
      if (glm::distance(b->transform().position(), h.transform().position()) < kMouthReach) s.blood = true;
    if (const auto* d = h.entity().getComponent<gw::DanceInfected>(); d && radioPlaying(d->Radio)) s.radio = true;
    if (const auto* i = h.entity().getComponent<gw::Insane>(); i && i->aus && i->aus->isPlaying()) s.laughter = true;
  }
};

TEST_P(GameSigns, EveryInfectionShowsItsSignBeforeItsVerdict) {
  gw::Manager& m = start(gw::AutoGuard::Mode::Right);
  std::vector<eng::Ref<gw::Human>> pool;
  std::vector<gw::SpawnListHuman> entries;
  for (const auto& e : m.HumanPoolList) {
    auto* h = e->getComponent<gw::Human>();
    pool.emplace_back(h);
    gw::SpawnListHuman entry;
    entry.infected_type = h->infected_type;
    entry.sickType = h->sickType;
    entries.push_back(entry);
  }
  std::vector<Shown> shown(pool.size());
  for (float t = 0; t < kDayLimit && reloads == 0; t += kFrame) {
    for (size_t i = 0; i < pool.size(); ++i)
      if (pool[i]) watch(*pool[i], shown[i]);
    rt.frame(kFrame);
  }
  ASSERT_EQ(reloads, 1) << "the day did not end";
  for (size_t i = 0; i < shown.size(); ++i) {
    const auto infection = entries[i].infected_type;
    const auto sick = entries[i].sickType;
    SCOPED_TRACE("survivor " + std::to_string(i) + ": " + std::string(gw::enumName(infection)) + " with " +
                 std::string(gw::enumName(sick)));
    EXPECT_TRUE(shown[i].judged);
    if (sick != HumanSickType::None) {
      EXPECT_TRUE(shown[i].symptom);
    }
    EXPECT_EQ(shown[i].blood, infection == HumanInfected::BloodCough);
    if (infection == HumanInfected::DanceFever) {
      EXPECT_TRUE(shown[i].radio);
    }
    if (infection == HumanInfected::Insane) {
      EXPECT_TRUE(shown[i].laughter);
    }
    if (infection == HumanInfected::GreenSkin || infection == HumanInfected::Shivering ||
        infection == HumanInfected::Bite) {
      EXPECT_TRUE(shown[i].still);
    }
  }
  EXPECT_EQ(eng::log().countLine("WRONG"), 0);
}

INSTANTIATE_TEST_SUITE_P(Days, GameSigns, ::testing::Values(9, 17),
                         [](const ::testing::TestParamInfo<int>& info) { return "Day" + std::to_string(info.param); });

}  // namespace
