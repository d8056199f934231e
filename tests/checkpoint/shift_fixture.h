// A small checkpoint scene for the shift tests: a manager with prompts, lanes, points, a score
// label, a verdict display template, and fake visitors and neighbours that record what they are told.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "checkpoint/manager.h"
#include "checkpoint/shift_templates.h"
#include "checkpoint/verdict.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/ui/ui.h"

namespace gw::test {

// The fixed step, in seconds, by which run and runUntil advance the runtime.
inline constexpr float kFrame = 1.f / 60.f;

// A survivor that walks away for walkTime seconds after its verdict, then reports and goes.
class FakeHuman : public HumanVisitor {
 public:
  // Read when the verdict is given, so a test must change it before then.
  float walkTime = 1;  // seconds
  int xenabled = 0;
  // Keeps the value from onCreate even if infected_type is assigned afterwards, so comparing the
  // two shows whether the schedule entry was applied before or after creation.
  int createdBeforeConfig = 0;  // infected_type seen at creation
  bool liquidated = false;

  // The operation must be bound under this name before a verdict, because leave() invokes it by
  // the same string.
  void onCreate() override {
    createdBeforeConfig = static_cast<int>(infected_type);
    bindOperation("Report", [this] { report(); });
  }
  void _Infected() override { leave(true); }
  void NotInfected() override { leave(false); }
  void Xenable() override { ++xenabled; }

 private:
  // The lane is released at once, while the score waits for walkTime. During that gap HumanOnScene
  // is already false although this survivor still exists and has not reported. The manager pointer
  // must be set by then.
  void leave(bool toLiquidation) {
    liquidated = toLiquidation;
    manager->HumanOnScene = false;
    manager->CanOpenGate = true;
    manager->CanOpenTab = false;
    invoke("Report", walkTime);
  }
  // Reports first and destroys last, since the verdict is built from this component's own fields.
  void report() {
    manager->Verdict(infected_type, liquidated);
    entity().destroy();
  }
};

// A vehicle that records the pool's calls; let through it drives off for walkTime seconds.
class FakeVehicle : public VehicleVisitor {
 public:
  // Stays -1 until Scenario is called, which sets it apart from scenario 0.
  int scenario = -1;
  bool armored = false;
  int liquidations = 0;

  void onCreate() override {
    bindOperation("Report", [this] { report(); });
  }
  // Any scenario number makes the vehicle a Zombie carrier, so a scenario vehicle counts as
  // infected without consulting its model.
  void Scenario(int num) override {
    scenario = num;
    infected_type = VehicleInfected::Zombie;
  }
  void ArmorEnable(bool activate) override { armored = activate; }
  // Only counts the call. The vehicle stays on the scene and reports nothing until FinDestroy is
  // called.
  void CarInfected() override { ++liquidations; }
  // The flag is cleared before CheckEnd so that the check already finds the vehicle lane empty.
  // The verdict itself follows 1 second later, which means CheckEnd runs while this vehicle is
  // still unscored.
  void CarNOTInfected() override {
    manager->VehicleOnScene = false;
    manager->CheckEnd();
    invoke("Report", 1);
  }
  // Scores the vehicle as liquidated. Unlike report(), it leaves the entity in place.
  void FinDestroy() override { manager->Verdict_Vehicle(infected_type, true); }

 private:
  void report() {
    manager->Verdict_Vehicle(infected_type, false);
    entity().destroy();
  }
};

class FakeCharacter : public CharacterLink {
 public:
  // Both start enabled, so a test that expects a lock sees a change, and one that expects a
  // release must lock them first.
  bool controller = true, weapons = true;
  void DisableController() override { controller = false; }
  void DisableWeapons() override { weapons = false; }
  void EnableController() override { controller = true; }
  void EnableWeapons() override { weapons = true; }
};

class FakeXray : public WeaponXrayLink {
 public:
  int resets = 0;
  // Switches the vision off as well as counting, so code that reads visionactive after a reset
  // sees it inactive.
  void ResetXray() override {
    ++resets;
    visionactive = false;
  }
};

class FakeMissions : public MissionManagerLink {
 public:
  // Indexed by mission. It starts empty, so every index answers nullopt until a test fills it;
  // with {50, 80}, index 1 costs 80 and index 2 has no cost.
  std::vector<int> costs;
  std::optional<int> missionCost(int index) const override {
    if (index < 0 || index >= static_cast<int>(costs.size())) return std::nullopt;
    return costs[index];
  }
  void OpenMission() override { ++opened; }
  int opened = 0;
};

class FakeIntro : public IntroLink {
 public:
  int firstLevel = 0;
  void FirstLevel() override { ++firstLevel; }
  void RunMan() override {}
  void AtWork() override {}
  void AtWork2() override {}
};

class FakeDoor : public SlidingDoorLink {
 public:
  int opened = 0;
  void Open() override { ++opened; }
};

// The strings are matched by position, as pairs of English then Russian, so adding or moving one
// shifts the meaning of those after it.
inline ShiftTexts testTexts() {
  ShiftTexts t;
  t.verdict = {"CORRECT",          "ВЕРНО",           "WRONG",         "ОШИБКА",
               "human infected",   "человек заражён", "human healthy", "человек здоров",
               "vehicle infected", "машина заражена", "vehicle clean", "машина чиста"};
  t.day = {"Day", "День"};
  return t;
}

// n survivors; the k-th is infected with infections[k] (healthy when the list runs out).
inline DayList survivorDay(int n, std::vector<HumanInfected> infections = {}) {
  // For example, survivorDay(3, {Bite}) gives Bite followed by two survivors with the default
  // infection. Greetings are numbered from 0, so a test can tell who is speaking, and infections
  // beyond n are ignored.
  DayList day;
  for (int i = 0; i < n; ++i) {
    SpawnListHuman h;
    h.TalkText_ENG = "hello " + std::to_string(i);
    h.TalkText_RUS = "привет " + std::to_string(i);
    h.TalkClip = {"man", "hello"};
    if (i < static_cast<int>(infections.size())) h.infected_type = infections[i];
    day.dayList.push_back(h);
  }
  return day;
}

// The pointers below stay null until a test calls build(), and they point into entities created by
// rt, so they must not be deleted here.
class ShiftTest : public ::testing::Test {
 protected:
  eng::Runtime rt;
  Manager* m = nullptr;
  FakeIntro* intro = nullptr;
  FakeXray* xray = nullptr;
  FakeMissions* missions = nullptr;
  eng::Entity* canvas = nullptr;
  DayStartEnd* day = nullptr;
  FakeCharacter* character = nullptr;
  UIManagerLink* ui = nullptr;
  PopupLink* pop = nullptr;
  int gameLoads = 0;  // reloads of "Game"

  void SetUp() override {
    eng::log().startCapture();
    registerShiftTemplates(rt, testTexts());
    // Loading the scene only counts and builds nothing, so a restart can be observed without a
    // second scene.
    rt.registerScene("Game", [this](eng::Runtime&) { ++gameLoads; });
    rt.registerTemplate("Survivor", [](eng::Runtime& r) {
      eng::Entity& e = r.createEntity("Survivor");
      e.addComponent<FakeHuman>();
      return &e;
    });
    rt.registerTemplate("Car", [](eng::Runtime& r) {
      eng::Entity& e = r.createEntity("Car");
      // This pose differs from CarSpawn at (7, 9, -3) on every axis and has a turn of its own, so
      // a test can tell which parts of a spawned car's pose come from the template and which from
      // the spawn point.
      e.transform().setPosition({0, 2.5f, 0});
      e.transform().setEulerAngles({0, 30, 0});
      e.addComponent<FakeVehicle>();
      return &e;
    });
  }
  void TearDown() override { eng::log().stopCapture(); }

  eng::Entity& point(const char* name, eng::Vec3 pos) {
    eng::Entity& e = rt.createEntity(name);
    e.transform().setPosition(pos);
    return e;
  }
  // Starts inactive, so finding the object active later proves that something switched it on.
  eng::Entity& hidden(const char* name) {
    eng::Entity& e = rt.createEntity(name);
    e.setActive(false);
    return e;
  }

  // Builds the scene for day (stored under "DayNum"); configure can adjust the manager before it starts.
  template <class F>
  void build(int dayNum, F&& configure) {
    // Stored before the scene is constructed, so the manager can find its day number as soon as it
    // starts.
    rt.prefs().setInt("DayNum", dayNum);
    rt.construct([&] {
      // Comes first because the interface elements below, and those made in dayStartEnd(), take it
      // as their parent.
      canvas = &rt.createEntity("Canvas");
      canvas->addComponent<eng::Canvas>();
      eng::Entity& me = rt.createEntity("Manager");
      me.setTag("Manager");
      me.addComponent<eng::AudioSource>();
      m = &me.addComponent<Manager>();
      m->DayCanStart = true;
      m->DayCanEnd = true;
      m->HumanToSpawn = "Survivor";
      m->Verdict_Pref = kVerdictTemplate;
      m->HumanSpawnPoint = &point("HumanSpawn", {1, 0, 2});
      // The order matters, as the list is positional: inspection is 0, liquidation 1 and the safe
      // zone 2.
      m->Points_Human = {&point("Inspect", {0, 0, 5}), &point("Liquidate", {5, 0, 5}), &point("Safe", {-5, 0, 5})};
      m->AllPoints = {&point("CarInspect", {0, 0, 10}), &point("Clear", {0, 0, 20})};
      m->VehicleSpawnPoint = &point("CarSpawn", {7, 9, -3});
      m->Crane = &point("Crane", {3, 3, 3});
      m->OpenGateObj = &hidden("OpenGate");
      m->OpenTabObj = &hidden("OpenTab");
      m->OpenMissionObj = &hidden("OpenMission");
      m->CanStartObj = &hidden("CanStart");
      m->Human_Swith = &lane("HumanLane");
      m->Vehicle_Swith = &lane("VehicleLane");
      m->Verdict_Place = &eng::uiElement(rt, "VerdictPlace", *canvas).entity();
      eng::RectTransform& panel = eng::uiElement(rt, "TagPanel", *canvas);
      m->TagManager = &panel.entity();
      auto& tags = panel.entity().addComponent<TagUI>();
      tags.targetRectTransform = &panel;
      tags.TagIcon = &eng::uiElement(rt, "TagIcon", panel.entity());
      tags.manager = m;
      m->TagNumInfo = &eng::uiElement(rt, "TagNum", *canvas).entity().addComponent<eng::Label>();
      eng::Entity& neighbours = rt.createEntity("Neighbours");
      intro = &neighbours.addComponent<FakeIntro>();
      intro->GoFromTent = &hidden("GoFromTent");
      intro->GoToWork_Vehicle = &hidden("GoToWork");
      xray = &neighbours.addComponent<FakeXray>();
      missions = &neighbours.addComponent<FakeMissions>();
      character = &neighbours.addComponent<FakeCharacter>();
      ui = &neighbours.addComponent<UIManagerLink>();
      ui->PopupShowObj = &hidden("Popup");
      pop = &neighbours.addComponent<PopupLink>();
      // Must follow the creation of the canvas, manager, character and popup, because
      // dayStartEnd() copies those pointers as they are at this moment and would otherwise store
      // nulls.
      day = &dayStartEnd();
      m->daystartend = day;
      m->uimanager = ui;
      m->intro = intro;
      m->xrayweapon = xray;
      m->missionmanager = missions;
      // List k holds k + 1 visitors in both schedules, so the number spawned reveals which list
      // was used. The vehicle schedule is shorter and has no list 2.
      m->ListHuman = {survivorDay(1), survivorDay(2), survivorDay(3)};
      m->ListVehicle = {vehicleDay(1), vehicleDay(2)};
      VehicleList car;
      car.VehicleType = ManagerVehicleType::Regular;
      car.Prefab = "Car";
      m->Vehicle_Type = {car};
      m->dialoglist_Infected = {{"to death", "на смерть", {"man", "no"}}};
      m->dialoglist_safezone = {{"thanks", "спасибо", {"man", "thanks"}}};
      // Runs last so that a test can override any of the defaults above, yet still inside
      // construct, before the manager starts.
      configure(*m);
    });
  }
  void build(int dayNum) {
    build(dayNum, [](Manager&) {});
  }

  // The day title and the day end, with a black screen, a vignette and a title label.
  DayStartEnd& dayStartEnd() {
    auto& d = rt.createEntity("DayStartEnd").addComponent<DayStartEnd>();
    d.manager = m;
    d.character = character;
    d.pop = pop;
    d.Verdict_Text = &eng::uiElement(rt, "DayTitle", *canvas).entity().addComponent<eng::Label>();
    d.BlackScreen = &eng::uiElement(rt, "BlackScreen", *canvas).entity();
    d.BlackScreen->addComponent<eng::Animator>();
    d.Vignete = &eng::uiElement(rt, "Vignete", *canvas).entity();
    // Starts fully transparent, so any alpha above 0 later comes from the code under test.
    d.Vignete->addComponent<eng::CanvasGroup>().setAlpha(0);
    d.aus = &d.entity().addComponent<eng::AudioSource>();
    return d;
  }

  EntranceSwither& lane(const char* name) {
    eng::Entity& e = rt.createEntity(name);
    auto& s = e.addComponent<EntranceSwither>();
    s.GreenObj = &hidden("Green");
    return s;
  }
  // Only the type is given, and it matches the one model row that build() registers. The remaining
  // fields keep their defaults.
  static DayListVehicle vehicleDay(int n) {
    DayListVehicle day;
    for (int i = 0; i < n; ++i) day.dayListVehicle.push_back({ManagerVehicleType::Regular});
    return day;
  }

  void run(float seconds) {
    // Adding 0.5 rounds to the nearest frame. Half a second is 30 frames, but float division may
    // land just below 30, and plain truncation would then lose one.
    const int frames = static_cast<int>(seconds / kFrame + 0.5f);
    for (int i = 0; i < frames; ++i) rt.frame(kFrame);
  }
  // Runs frames until done() holds or seconds pass; returns the seconds it took (or -1).
  template <class F>
  float runUntil(F&& done, float seconds) {
    // The condition is tested before each frame, so one that already holds returns 0, and one that
    // turns true after 30 frames returns 0.5. With seconds at 0 it is tested once, a frame runs,
    // and the result is -1.
    for (int i = 0; i * kFrame <= seconds; ++i) {
      if (done()) return i * kFrame;
      rt.frame(kFrame);
    }
    return -1;
  }
  // Returns null when the entity behind the pool entry is gone, so a test can use this to see that
  // a survivor has left. The index must lie within the pool, and build() must have run.
  FakeHuman* survivor(int index) const {
    eng::Entity* e = m->HumanPoolList.at(index).get();
    return e ? e->getComponent<FakeHuman>() : nullptr;
  }
};

}  // namespace gw::test
