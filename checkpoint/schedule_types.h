// The vocabulary of visitors and the records of the day schedule.
//
// The enumerations are free types named after their owner class (HumanInfected is what Human
// calls Infected, ManagerVehicleType what Manager calls VehicleType), so the owners can adopt them
// with a member alias such as `using Infected = HumanInfected;`. Their numeric values are part of
// the data format and never change; content writes them by name (see enum_names.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace gw {

// What a survivor is infected with; None is healthy.
enum class HumanInfected : int32_t {
  None = 0,
  GreenSkin = 1,
  Bite = 2,
  OrganInfected = 3,
  BloodCough = 4,
  Insane = 5,
  Mutant = 6,
  Shivering = 7,
  DanceFever = 8,
};

// The symptom animation a survivor repeats at the inspection point.
enum class HumanSickType : int32_t {
  None = 0,
  Sneezing = 1,
  Cough = 2,
  Headache = 3,
  Eye = 4,
  Dance = 5,
  Shivering = 6,
  Laughing = 7,
  Scared = 8,
  Spasm = 9,
};

// The hand pose with a held object.
enum class HumanEventType : int32_t {
  None = 0,
  HandOne_Baloon = 1,
  HandTwo_Cat = 2,
  HandOne_Maneken = 3,
  OneHandShowSomthing = 4,
  TwoHand_Barbell = 5,
  Chainsaw = 6,
  ArmyHello = 7,
  BucketHead = 8,
};

// The prop a survivor shows; its name is the name of the prop entity on the survivor.
enum class HumanStuffType : int32_t {
  None = 0,
  ScaryBaloon = 1,
  Barbell = 2,
  Cat = 3,
  Maneken = 4,
  Octopus = 5,
  Moskito = 6,
  JackinBox = 7,
  Dynamite = 8,
  ChainSaw = 9,
  BaloonMany = 10,
  Backet = 11,
  Dog = 12,
  Chicken = 13,
  Parrot = 14,
  KnifeHead = 15,
  Katana = 16,
  Monkey = 17,
  Fireworks = 18,
  BucketHead = 19,
  TattooMum = 20,
  ScaryClowMask = 21,
  BaloonSimple = 22,
  BucketDirt = 23,
  Flower = 24,
  PotOnHead = 25,
  Umbrella = 26,
  Torch = 27,
  Kega = 28,
  SleepBag = 29,
  Nuke = 30,
  Luggage = 31,
  Medical = 32,
  Pie = 33,
  Bottle = 34,
  Skull = 35,
  Horn = 36,
  Money = 37,
  Toilet = 38,
  KillRadio = 39,
  Garbage = 40,
  Clock = 41,
};

// A prepared state of undress.
enum class HumanNudeType : int32_t {
  None = 0,
  FullNude = 1,
  FullNudeWithMask = 2,
  FullNudeSun = 3,
  FullNudeHeadUp = 4,
  FullNudeRed = 5,
  FullNudeWhite = 6,
  FullNudeSmall = 7,
};

// What is hidden in a vehicle's cargo; None is clean.
enum class VehicleInfected : int32_t {
  None = 0,
  Green = 1,
  Zombie = 2,
  InfectedFruit = 3,
  Frogs = 4,
  HeadCrab = 5,
};

// The vehicle model, mapped to a template by the model table.
enum class ManagerVehicleType : int32_t {
  None = 0,
  MotoIntro = 1,
  Regular = 2,
  Muscle = 3,
  Moto = 4,
  Elephant = 5,
  BigRig = 6,
  Caravan = 7,
  Truck = 8,
  Horse = 9,
  Cow = 10,
  AirBoat = 11,
  Chopper = 12,
  Whirligig = 13,
  MayFly = 14,
  Reaper = 15,
};

// The kind of day: survivors on foot or vehicles.
enum class ManagerGameType : int32_t {
  Human = 0,
  Vehicle = 1,
};

// The occasion of a survivor's subtitled line.
enum class ManagerSubType : int32_t {
  Intro = 0,
  Lickvid = 1,
  Skip = 2,
};

// A voiced line: what the speech synthesiser says and with which speaker preset. An empty clip
// (no text) means the line is silent.
struct VoiceClip {
  std::string speaker;  // speaker preset name of the voice table
  std::string text;     // English text spoken, whatever the subtitle language

  bool empty() const { return text.empty(); }
};

// One scheduled survivor.
struct SpawnListHuman {
  std::string TalkText_RUS;
  std::string TalkText_ENG;
  VoiceClip TalkClip;  // empty: the survivor stays silent on arrival
  HumanInfected infected_type = HumanInfected::None;
  HumanSickType sickType = HumanSickType::None;
  HumanEventType eventType = HumanEventType::None;
  HumanStuffType stufftype = HumanStuffType::None;
  HumanNudeType nudetype = HumanNudeType::None;
};

// One scheduled vehicle.
struct SpawnListVehicle {
  ManagerVehicleType type = ManagerVehicleType::None;
  bool istScenario = false;
  int Scenario_Num = 0;  // index into the model's scenarios; read only when istScenario
  VehicleInfected vehicle_infected = VehicleInfected::None;
  bool Armored = false;
};

// A prepared cargo of a vehicle model, as the schedule knows it.
struct VehicleScenarioInfo {
  std::string name;  // a label for the content author
  VehicleInfected inf_type = VehicleInfected::None;
};

// One row of the model table. Besides the template, the row states what the template offers, so
// that a schedule asking for something the model cannot show is refused when it is loaded.
struct VehicleList {
  ManagerVehicleType VehicleType = ManagerVehicleType::None;
  std::string Prefab;                          // name of the registered vehicle template
  std::vector<VehicleInfected> cargo;          // infections the model has hiding places for
  std::vector<VehicleScenarioInfo> scenarios;  // the template's scenario list, in order
  bool armor = false;                          // the template carries armour plates

  bool canHide(VehicleInfected kind) const;
};

// One survivor day, in order of arrival.
struct DayList {
  std::vector<SpawnListHuman> dayList;
};

// One vehicle day, in order of arrival.
struct DayListVehicle {
  std::vector<SpawnListVehicle> dayListVehicle;
};

// A departing line of a survivor.
struct DialogsLine {
  std::string Text_ENG;
  std::string Text_RUS;
  VoiceClip Clip;
};
// Said while walking to liquidation.
using DialogsList_Infected = DialogsLine;
// Said while walking to the safe zone.
using DialogsList_SafeZone = DialogsLine;

// The whole schedule the shift manager holds.
struct Schedule {
  std::vector<DayList> ListHuman;           // [0] base list, [k] the k-th survivor day
  std::vector<DayListVehicle> ListVehicle;  // [0] base list, [k] the k-th vehicle day
  std::vector<VehicleList> Vehicle_Type;
  std::vector<DialogsList_Infected> dialoglist_Infected;
  std::vector<DialogsList_SafeZone> dialoglist_safezone;

  // First row of the model table for this type, or nullptr.
  const VehicleList* model(ManagerVehicleType type) const;
};

// The infection a vehicle entry brings: the scenario's when it is one, else the entry's own.
VehicleInfected entryInfection(const SpawnListVehicle& entry, const VehicleList& model);

}  // namespace gw
