// The shift manager: runs one day at the checkpoint. At the start it reads the saved day and score,
// builds the day's visitors as a pool of hidden, configured entities and releases one each time
// the gate opens; it keeps the flags of what the player may do now and shows the matching prompts,
// routes the verdict to the visitor under inspection, judges the visitor's report, keeps the score
// of tags, and plays the ambience (distant shots, passing helicopters, weather).
#pragma once

#include <string>
#include <vector>

#include "checkpoint/day_start_end.h"
#include "checkpoint/lane_props.h"
#include "checkpoint/schedule_types.h"
#include "checkpoint/shift_links.h"
#include "checkpoint/survivor_talk.h"
#include "checkpoint/visitor_api.h"
#include "engine/audio/clip.h"
#include "engine/audio/source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"
#include "engine/ui/text.h"

namespace gw {

class Manager : public eng::Component {
 public:
  using GameType = ManagerGameType;
  using SubType = ManagerSubType;

  static constexpr float kSetPositionDelay = 0.1f;  // seconds after start
  static constexpr int kLastMission = 20;
  static constexpr int kRainDays[] = {23, 24};
  static constexpr int kFogDays[] = {59, 60};

  // Schedule and line pools.
  std::vector<DayList> ListHuman;
  std::vector<DayListVehicle> ListVehicle;
  std::vector<VehicleList> Vehicle_Type;
  std::vector<DialogsList_Infected> dialoglist_Infected;
  std::vector<DialogsList_SafeZone> dialoglist_safezone;

  bool DayCanStart = false;         // read the day from the preferences and run the day title
  bool DayCanEnd = false;           // releasing the last visitor ends the day (forced off on day 1)
  bool CanOpenGateAtStart = false;  // the gate may open at once
  std::string HumanToSpawn;         // survivor template
  eng::Ref<eng::Entity> HumanSpawnPoint;
  std::vector<eng::Ref<eng::Entity>> Points_Human;  // inspection, liquidation, safe zone
  std::vector<eng::Ref<eng::Entity>> AllPoints;     // vehicle inspection and clear points
  eng::Ref<eng::Entity> VehicleSpawnPoint;
  eng::Ref<eng::Entity> Crane;
  eng::ClipHandle NextClip;  // played on the manager's own source at each release
  eng::Ref<eng::AudioSource> aus;
  std::vector<eng::ClipHandle> Steps;         // distant shots
  std::vector<eng::ClipHandle> RandomSounds;  // interface sounds
  std::string HeliPref;                       // helicopter template
  std::vector<eng::Ref<eng::Entity>> HeliPoints;
  eng::Ref<eng::Entity> Rain, Fog;
  eng::Ref<eng::Entity> day1_objects, day2_objects;
  eng::Ref<eng::Entity> Door1, Door2;  // carry a sliding door
  eng::Ref<EntranceSwither> Human_Swith, Vehicle_Swith;
  eng::Ref<eng::Entity> OpenGateObj, OpenTabObj, OpenMissionObj;
  eng::Ref<eng::Entity> CanStartObj;  // shown while the tags pay for the next mission
  eng::Ref<eng::Label> TagNumInfo;
  std::string Verdict_Pref;  // verdict display template
  eng::Ref<eng::Entity> Verdict_Place;
  eng::Ref<eng::Entity> TagManager;  // carries TagUI
  eng::Ref<eng::Entity> Player;
  eng::Ref<DayStartEnd> daystartend;
  eng::Ref<SubtitleSurvivor> SubManager;
  eng::Ref<WeaponXrayLink> xrayweapon;
  eng::Ref<UIManagerLink> uimanager;
  eng::Ref<MissionManagerLink> missionmanager;
  eng::Ref<IntroLink> intro;
  std::vector<eng::MaterialPtr> Scaners;

  // Run-time state.
  LocalizationLanguage lang = LocalizationLanguage::English;
  int DayNum = 1;
  GameType gameType = GameType::Human;
  int CurrentList = 0;
  float getlist = 0;
  std::vector<eng::Ref<eng::Entity>> HumanPoolList, VehiclePoolList;
  int HumanNum = 0, vehiclenum = 0;
  bool HumanOnScene = false, VehicleOnScene = false;
  eng::Ref<eng::Entity> ChekedObject;  // the visitor released last
  eng::Ref<HumanVisitor> human;        // ChekedObject's survivor, on survivor days
  eng::Ref<VehicleVisitor> car;        // ChekedObject's vehicle, on vehicle days
  bool CanOpenGate = false, CanOpenTab = false, CanOpenMission = false;
  bool blockedgate = false, blockedtab = false;
  bool missioncompelte = false;
  bool dayend = false;
  std::string Talk_Text, Lickvid_Text, Save_text;
  int randominf = 0, randomsafe = 0;
  SubType subtype = SubType::Intro;
  int TagNum = 0;
  eng::Ref<eng::Entity> Verdict_Install;  // the verdict display on screen
  float shootsdelay = 0, timeaftershoots = 0;

  void onCreate() override;
  void onStart() override;
  void onUpdate() override;

  // Releases the next visitor (the gate control).
  void Next();
  void NextButton() { Next(); }
  // Sends the inspected visitor to liquidation.
  void Lickiv();
  // Sends the inspected visitor to the safe zone.
  void Skip();
  // A vehicle let through: the gate may open, the tablet closes.
  void CheckEnd();
  // Judges a survivor's report and queues its display.
  void Verdict(HumanInfected infected_type, bool lickivation);
  // Judges a vehicle's report and queues its display.
  void Verdict_Vehicle(VehicleInfected infected_type, bool lickivation);
  // Queues a verdict display without judging.
  void SpawnVerdict(bool correct, bool wasinfected);
  void PlusTag(int num);
  void MinusTag(int num);
  // Whether the visitor under inspection has shown what it shows (its greeting and one pass of its
  // symptom, or a vehicle's arrival); false when there is none. What a guard waits for before judging.
  bool inspectedSignShown() const;
  // Verdicts reported but still waiting for their display to show.
  int verdictsWaiting() const { return verdictsWaiting_; }
  // Ends day 1 (the intro calls it).
  void FinishDay1();
  // Shows a subtitle line through SubManager.
  void PlaySubtitle(std::string text, float time, int type);
  // Turns on the see-through circle of the chosen scanner materials.
  void ChooseScaner(int num);
  void PlayRandomSound(int num);
  // Creates a helicopter at a random helicopter point.
  void SpawnHeli();
  // Places the player at the day's starting spot.
  void SetPosition();

 private:
  void startShift();
  void applyDayRules();
  void applyDayDressing();
  void HumanPool();
  void VehiclePool();
  const VehicleList* vehicleModel(ManagerVehicleType type) const;
  eng::Entity* createVehicle(const VehicleList& model);
  // The pooled visitor at index, shown and marked as on scene; null when none may come now.
  template <class V>
  V* showNext(const std::vector<eng::Ref<eng::Entity>>& pool, int index, bool& onScene);
  // Moves the release index on; past the last visitor the day may end and the index starts over.
  void advance(int& index, size_t count, EntranceSwither* lane);
  void SpawnHuman();
  void SpawnVehicle();
  void drawDepartingLines(HumanVisitor& h, const SpawnListHuman& entry);
  void lastVisitorReleased(EntranceSwither* lane);
  void updatePrompts();
  void updateShots();
  void showTags();
  int currentMissionCost(bool& known) const;
  eng::Routine WaitCanEnableGate();
  eng::Routine SpawnVerdictWait(bool correct, bool wasinfected);

  int verdictsWaiting_ = 0;
};

}  // namespace gw
