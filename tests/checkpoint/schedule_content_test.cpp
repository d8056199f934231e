// The game's own schedule: it loads, and it gives the player every kind of visitor to meet.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "checkpoint/enum_names.h"
#include "checkpoint/schedule_loader.h"
#include "tests/checkpoint/visitor_signs.h"

namespace gw {
namespace {

class ScheduleContent : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { load_ = new ScheduleLoad(loadSchedule(GW_CONTENT_DIR)); }
  static void TearDownTestSuite() { delete load_; }
  void SetUp() override { ASSERT_TRUE(load_->ok()) << load_->error; }
  const Schedule& schedule() const { return load_->schedule; }

  static ScheduleLoad* load_;
};
ScheduleLoad* ScheduleContent::load_ = nullptr;

// Every enumerator of E appears among the values that used collects.
template <class E, class Collect>
void expectAllUsed(Collect used) {
  std::set<E> seen;
  used(seen);
  for (const auto& e : enumEntries<E>())
    EXPECT_TRUE(seen.count(e.value)) << EnumTable<E>::kName << " " << e.name << " is never scheduled";
}

template <class Days, class Entries>
void expectGrowingDays(const Days& days, Entries entries) {
  ASSERT_GE(days.size(), 11u);  // the base list and at least ten days
  size_t previous = 0;
  for (size_t k = 1; k < days.size(); ++k) {
    const size_t n = (days[k].*entries).size();
    EXPECT_GE(n, previous) << "day list " << k << " is shorter than the one before";
    previous = n;
  }
  EXPECT_EQ((days[1].*entries).size(), 3u);
  EXPECT_EQ((days.back().*entries).size(), 8u);
}

TEST_F(ScheduleContent, DaysGrowFromThreeToEightVisitors) {
  expectGrowingDays(schedule().ListHuman, &DayList::dayList);
  expectGrowingDays(schedule().ListVehicle, &DayListVehicle::dayListVehicle);
}

TEST_F(ScheduleContent, SurvivorDaysUseEveryInfectionSymptomEventPropAndUndress) {
  auto scheduled = [this](auto field) {
    return [this, field](auto& seen) {
      for (size_t k = 1; k < schedule().ListHuman.size(); ++k)
        for (const auto& h : schedule().ListHuman[k].dayList) seen.insert(h.*field);
    };
  };
  expectAllUsed<HumanInfected>(scheduled(&SpawnListHuman::infected_type));
  expectAllUsed<HumanSickType>(scheduled(&SpawnListHuman::sickType));
  expectAllUsed<HumanEventType>(scheduled(&SpawnListHuman::eventType));
  expectAllUsed<HumanStuffType>(scheduled(&SpawnListHuman::stufftype));
  expectAllUsed<HumanNudeType>(scheduled(&SpawnListHuman::nudetype));
}

TEST_F(ScheduleContent, VehicleDaysUseEveryCargoModelScenarioAndArmour) {
  std::set<std::pair<ManagerVehicleType, int>> scenarios;
  bool armoured = false;
  expectAllUsed<VehicleInfected>([&](auto& seen) {
    for (size_t k = 1; k < schedule().ListVehicle.size(); ++k)
      for (const auto& v : schedule().ListVehicle[k].dayListVehicle) {
        if (v.istScenario)
          scenarios.insert({v.type, v.Scenario_Num});
        else
          seen.insert(v.vehicle_infected);
        armoured |= v.Armored;
      }
  });
  EXPECT_TRUE(armoured);
  for (const auto& model : schedule().Vehicle_Type) {
    bool used = false;
    for (const auto& day : schedule().ListVehicle)
      for (const auto& v : day.dayListVehicle) used |= v.type == model.VehicleType;
    EXPECT_TRUE(used) << "model " << enumName(model.VehicleType) << " never arrives";
    for (int i = 0; i < static_cast<int>(model.scenarios.size()); ++i)
      EXPECT_TRUE(scenarios.count({model.VehicleType, i}))
          << "scenario " << i << " of " << enumName(model.VehicleType) << " never arrives";
  }
  // Every model but the empty one has its row.
  for (const auto& e : enumEntries<ManagerVehicleType>())
    if (e.value != ManagerVehicleType::None) {
      EXPECT_NE(schedule().model(e.value), nullptr) << e.name;
    }
}

// The sign table itself, on the cases that decide a verdict: a sign that needs no tool, one that
// needs a tool not yet offered, and infections whose sign depends on the symptom or on armour.
TEST(VisitorSigns, EachInfectionNeedsItsToolAndItsSymptom) {
  using namespace signs;
  const std::set<Tool> none, xray{Tool::Xray}, crowbar{Tool::Crowbar}, vision{Tool::NightVision};
  auto human = [](HumanInfected i, HumanSickType s) {
    SpawnListHuman h;
    h.infected_type = i;
    h.sickType = s;
    return waysToFind(h);
  };
  EXPECT_TRUE(findable(human(HumanInfected::GreenSkin, HumanSickType::None), none));
  EXPECT_FALSE(findable(human(HumanInfected::OrganInfected, HumanSickType::Cough), none));
  EXPECT_TRUE(findable(human(HumanInfected::OrganInfected, HumanSickType::Cough), xray));
  EXPECT_TRUE(findable(human(HumanInfected::BloodCough, HumanSickType::Cough), none));
  EXPECT_FALSE(findable(human(HumanInfected::BloodCough, HumanSickType::Sneezing), xray));
  EXPECT_FALSE(findable(human(HumanInfected::DanceFever, HumanSickType::Laughing), xray));
  VehicleList model;
  model.scenarios = {{"nest", VehicleInfected::HeadCrab}};
  auto vehicle = [&](VehicleInfected i, bool armored, bool scenario = false) {
    SpawnListVehicle v;
    v.vehicle_infected = i;
    v.Armored = armored;
    v.istScenario = scenario;
    return waysToFind(v, model);
  };
  EXPECT_TRUE(findable(vehicle(VehicleInfected::Zombie, false), none));
  EXPECT_FALSE(findable(vehicle(VehicleInfected::Zombie, true), none));
  EXPECT_TRUE(findable(vehicle(VehicleInfected::Zombie, true), crowbar));
  EXPECT_FALSE(findable(vehicle(VehicleInfected::Frogs, true), crowbar));
  EXPECT_TRUE(findable(vehicle(VehicleInfected::HeadCrab, true), vision));
  EXPECT_FALSE(findable(vehicle(VehicleInfected::None, false, true), none));  // the nest of the scenario
  EXPECT_TRUE(findable(vehicle(VehicleInfected::None, false, true), vision));
  EXPECT_TRUE(waysToFind(SpawnListHuman{}).empty());
}

bool hasCyrillic(const std::string& text) {
  // Cyrillic letters are encoded in UTF-8 with lead bytes 0xD0 and 0xD1.
  for (unsigned char c : text)
    if (c == 0xD0 || c == 0xD1) return true;
  return false;
}

TEST_F(ScheduleContent, VoicedLinesExistInBothLanguages) {
  for (const auto& day : schedule().ListHuman)
    for (const auto& h : day.dayList) {
      // A greeting is shown only while its clip plays, so a text without a voice would never appear.
      EXPECT_EQ(h.TalkClip.empty(), h.TalkText_ENG.empty() && h.TalkText_RUS.empty()) << h.TalkText_ENG;
      if (h.TalkClip.empty()) continue;
      EXPECT_EQ(h.TalkClip.text, h.TalkText_ENG);
      EXPECT_FALSE(hasCyrillic(h.TalkText_ENG)) << h.TalkText_ENG;
      EXPECT_TRUE(hasCyrillic(h.TalkText_RUS)) << h.TalkText_ENG;
    }
  for (const auto* pool : {&schedule().dialoglist_Infected, &schedule().dialoglist_safezone}) {
    EXPECT_GE(pool->size(), 8u);
    for (const auto& line : *pool) {
      EXPECT_FALSE(hasCyrillic(line.Text_ENG)) << line.Text_ENG;
      EXPECT_TRUE(hasCyrillic(line.Text_RUS)) << line.Text_ENG;
    }
  }
}

// A departing line may fall to any survivor, man or woman, so its Russian text says nothing of the
// speaker's sex: no past tense after "я" ("я пыталась", "я шёл"), the form that gives it away.
std::string firstPersonPastTense(const std::string& russian) {
  std::vector<std::string> words;
  std::string word;
  auto flush = [&](bool clauseEnd) {
    if (!word.empty()) words.push_back(word);
    word.clear();
    if (clauseEnd) words.emplace_back();  // an empty word ends the clause
  };
  for (char c : russian) {
    if (c == ' ')
      flush(false);
    else if (std::string_view(".,!?:;").find(c) != std::string_view::npos)
      flush(true);
    else
      word += c;
  }
  flush(true);
  auto past = [](const std::string& w) {
    for (const char* ending : {"л", "ла", "лся", "лась", "ло"})
      if (w.size() > std::string_view(ending).size() + 2 && w.ends_with(ending)) return true;
    return false;
  };
  for (size_t i = 0; i < words.size(); ++i) {
    if (words[i] != "я" && words[i] != "Я") continue;
    for (size_t j = i + 1; j < words.size() && j <= i + 3 && !words[j].empty(); ++j)
      if (past(words[j])) return "я " + words[j];
  }
  return {};
}

TEST_F(ScheduleContent, DepartingLinesSuitASurvivorOfEitherSex) {
  EXPECT_EQ(firstPersonPastTense("Скажите, что я пыталась."), "я пыталась");
  EXPECT_EQ(firstPersonPastTense("Я так долго шёл сюда"), "я шёл");
  EXPECT_EQ(firstPersonPastTense("А я не прощу никогда."), "");
  for (const auto* pool : {&schedule().dialoglist_Infected, &schedule().dialoglist_safezone})
    for (const auto& line : *pool) EXPECT_EQ(firstPersonPastTense(line.Text_RUS), "") << line.Text_ENG;
}

}  // namespace
}  // namespace gw
