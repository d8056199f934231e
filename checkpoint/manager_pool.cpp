// The day's pool of visitors and their release, one per opening of the gate.
#include <optional>
#include <string_view>

#include "checkpoint/day_schedule.h"
#include "checkpoint/manager.h"
#include "engine/audio/audio_system.h"
#include "engine/core/entity.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"

namespace gw {
namespace {

template <class Line>
const std::string& lineText(const Line& line, LocalizationLanguage lang) {
  return lang == LocalizationLanguage::Russian ? line.Text_RUS : line.Text_ENG;
}

// Survivors who say nothing when they are sent away.
bool silentWhenSentAway(const HumanVisitor& h) {
  return h.nude_type == HumanNudeType::FullNudeWithMask || h.nude_type == HumanNudeType::FullNudeHeadUp ||
         h.infected_type == HumanInfected::Insane || h.stufftype == HumanStuffType::Toilet;
}

// The released visitor at index of pool, or null when that entry no longer exists.
eng::Entity* pooled(const std::vector<eng::Ref<eng::Entity>>& pool, int index) {
  if (index < 0 || index >= static_cast<int>(pool.size())) return nullptr;
  return pool[index].get();
}

// The day's list, or nothing (with a log line) when the schedule holds no scheduled day.
template <class Lists, class Choose>
std::optional<DayChoice> chooseList(Lists& lists, int day, eng::Random& random, std::string_view kind, Choose choose) {
  if (lists.size() < 2) {
    eng::logError("the ", kind, " schedule has no scheduled day; the shift does not start");
    return std::nullopt;
  }
  return choose(lists, day, random);
}

}  // namespace

void Manager::HumanPool() {
  HumanNum = 0;
  const auto choice = chooseList(ListHuman, DayNum, random(), "survivor", chooseHumanList);
  if (!choice) return;
  CurrentList = choice->CurrentList;
  getlist = choice->getlist;
  const eng::Vec3 pos = HumanSpawnPoint ? HumanSpawnPoint->transform().position() : eng::Vec3(0);
  const eng::Quat rot = HumanSpawnPoint ? HumanSpawnPoint->transform().rotation() : eng::Quat(1, 0, 0, 0);
  auto& speech = runtime().system<eng::AudioSystem>().voices();
  for (const SpawnListHuman& entry : ListHuman[CurrentList].dayList) {
    // The day's greetings are made on the speech worker from now on, well before anyone arrives.
    speech.prefetch(entry.TalkClip.speaker, entry.TalkClip.text);
    eng::Entity* e = runtime().instantiate(HumanToSpawn, pos, rot);
    HumanPoolList.emplace_back(e);
    if (!e) continue;
    if (auto* h = e->getComponent<HumanVisitor>()) {
      h->manager = this;
      h->Points = Points_Human;
      h->infected_type = entry.infected_type;
      h->sickType = entry.sickType;
      h->eventType = entry.eventType;
      h->stufftype = entry.stufftype;
      h->nude_type = entry.nudetype;
      h->pooled();
    }
    e->setActive(false);
  }
}

const VehicleList* Manager::vehicleModel(ManagerVehicleType type) const {
  for (const VehicleList& row : Vehicle_Type)
    if (row.VehicleType == type) return &row;
  return nullptr;
}

eng::Entity* Manager::createVehicle(const VehicleList& model) {
  const eng::TemplateFn* fn = runtime().findTemplate(model.Prefab);
  if (!fn) {
    eng::logError("no template named \"", model.Prefab, "\"");
    return nullptr;
  }
  // The vehicle keeps the height and rotation its template gives it; only x and z come from the spawn point.
  const eng::Vec3 spawn = VehicleSpawnPoint ? VehicleSpawnPoint->transform().position() : eng::Vec3(0);
  eng::Entity* root = nullptr;
  runtime().construct([&] {
    root = (*fn)(runtime());
    if (!root) return;
    const eng::Vec3 own = root->transform().position();
    root->transform().setPosition({spawn.x, own.y, spawn.z});
  });
  return root;
}

void Manager::VehiclePool() {
  vehiclenum = 0;
  const auto choice = chooseList(ListVehicle, DayNum, random(), "vehicle", chooseVehicleList);
  if (!choice) return;
  CurrentList = choice->CurrentList;
  getlist = choice->getlist;
  for (const SpawnListVehicle& entry : ListVehicle[CurrentList].dayListVehicle) {
    const VehicleList* model = vehicleModel(entry.type);
    eng::Entity* e = model ? createVehicle(*model) : nullptr;
    if (!model) eng::logError("no vehicle model for a scheduled vehicle; it is left out of the day");
    if (!e) continue;
    if (auto* v = e->getComponent<VehicleVisitor>()) {
      if (entry.istScenario)
        v->Scenario(entry.Scenario_Num);
      else
        v->infected_type = entry.vehicle_infected;
      if (entry.Armored) v->ArmorEnable(true);
      v->manager = this;
      v->Crane = Crane;
      v->CheckPoint = AllPoints.size() > 0 ? AllPoints[0] : nullptr;
      v->ClearPoint = AllPoints.size() > 1 ? AllPoints[1] : nullptr;
    }
    VehiclePoolList.emplace_back(e);
    e->setActive(false);
  }
}

void Manager::Next() {
  if (gameType == GameType::Human)
    SpawnHuman();
  else
    SpawnVehicle();
  CanOpenGate = false;
  if (intro) intro->pressed_gate = true;
}

template <class V>
V* Manager::showNext(const std::vector<eng::Ref<eng::Entity>>& pool, int index, bool& onScene) {
  if (onScene) return nullptr;
  // Past the end of a day that does not end, the first visitors are gone or still walking away
  // (released, so shown): nothing to release. A second release of one would never arrive again.
  eng::Entity* e = pooled(pool, index);
  V* visitor = e && !e->activeSelf() ? e->getComponent<V>() : nullptr;
  if (!visitor) return nullptr;
  if (auto* own = entity().getComponent<eng::AudioSource>(); own && NextClip) own->playOneShot(NextClip);
  onScene = true;
  e->setActive(true);
  ChekedObject = e;
  return visitor;
}

void Manager::advance(int& index, size_t count, EntranceSwither* lane) {
  index += 1;
  if (index < static_cast<int>(count)) return;
  if (DayCanEnd) lastVisitorReleased(lane);
  index = 0;
}

void Manager::SpawnHuman() {
  auto* h = showNext<HumanVisitor>(HumanPoolList, HumanNum, HumanOnScene);
  if (!h) return;
  human = h;
  subtype = SubType::Intro;
  const SpawnListHuman& entry = ListHuman[CurrentList].dayList[HumanNum];
  Talk_Text = lang == LocalizationLanguage::Russian ? entry.TalkText_RUS : entry.TalkText_ENG;
  drawDepartingLines(*h, entry);
  if (xrayweapon && xrayweapon->visionactive) {
    h->Xenable();
    xrayweapon->ResetXray();
  }
  advance(HumanNum, ListHuman[CurrentList].dayList.size(), Human_Swith.get());
}

void Manager::drawDepartingLines(HumanVisitor& h, const SpawnListHuman& entry) {
  h.InfectedClip = {};
  h.SafeClips = {};
  Lickvid_Text.clear();
  Save_text.clear();
  if (!dialoglist_Infected.empty()) {
    randominf = random().range(0, static_cast<int>(dialoglist_Infected.size()));
    h.InfectedClip = dialoglist_Infected[randominf].Clip;
    Lickvid_Text = lineText(dialoglist_Infected[randominf], lang);
  }
  if (!dialoglist_safezone.empty()) {
    randomsafe = random().range(0, static_cast<int>(dialoglist_safezone.size()));
    h.SafeClips = dialoglist_safezone[randomsafe].Clip;
    Save_text = lineText(dialoglist_safezone[randomsafe], lang);
  }
  if (silentWhenSentAway(h)) {
    h.InfectedClip = {};
    h.SafeClips = {};
  }
  // A survivor leaves in the voice it greeted in; the line's own speaker serves one that never spoke.
  if (!entry.TalkClip.speaker.empty())
    for (VoiceClip* departing : {&h.InfectedClip, &h.SafeClips})
      if (!departing->empty()) departing->speaker = entry.TalkClip.speaker;
  h.TalkClip = entry.TalkClip;
}

void Manager::SpawnVehicle() {
  auto* v = showNext<VehicleVisitor>(VehiclePoolList, vehiclenum, VehicleOnScene);
  if (!v) return;
  v->Drive = true;
  car = v;
  advance(vehiclenum, VehiclePoolList.size(), Vehicle_Swith.get());
}

void Manager::lastVisitorReleased(EntranceSwither* lane) {
  dayend = true;
  if (daystartend) daystartend->DayEnd();
  // Saved now, before the verdict: quitting from here on starts the next day.
  prefs().setInt("DayNum", eng::saturatingAdd(DayNum, 1));
  if (lane) lane->DisableSwith();
}

void Manager::FinishDay1() { lastVisitorReleased(nullptr); }

bool Manager::inspectedSignShown() const {
  if (gameType == GameType::Human) return human && human->signShown();
  return car && car->signShown();
}

void Manager::Lickiv() {
  if (gameType == GameType::Human) {
    if (human) human->_Infected();
  } else if (car) {
    car->CarInfected();
  }
}

void Manager::Skip() {
  if (gameType == GameType::Human) {
    if (human) human->NotInfected();
  } else if (car) {
    car->CarNOTInfected();
  }
}

void Manager::CheckEnd() {
  CanOpenGate = true;
  CanOpenTab = false;
}

}  // namespace gw
