// Names of the visitor enumerations, both ways. Content writes every enumerator by the name given
// here; the tables are the single place where names meet values.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "checkpoint/schedule_types.h"

namespace gw {

// Turns visitor enumerators into text and text back into enumerators through tables built at
// compile time. GW_ENUM_TABLE specialises EnumTable for one enumeration, giving it a qualified
// name and an array of value and name pairs. enumEntries exposes that array, and the two lookups
// scan it from the front, so both directions read the same rows. The primary EnumTable is only
// declared, so using these functions on an enumeration without a table does not compile. A new
// enumerator needs a row of its own, or enumName returns an empty view for it and enumFromName
// cannot produce it.
template <class E>
struct EnumEntry {
  // Should appear in one row per table: enumName stops at the first match, so a second name for
  // the same value would be readable from content but never written back.
  E value;
  // Views a string literal, which lives as long as the program, so the view can be copied and kept
  // without owning anything. The spelling is part of the content format: tidying a name such as
  // "HandOne_Baloon" would stop existing content from matching.
  std::string_view name;
};

// Specialised for every visitor enumeration: the qualified name used in messages and the table.
template <class E>
struct EnumTable;

// The rows arrive through __VA_ARGS__ because braces do not protect commas from the preprocessor:
// a row {A, "A"} reaches the macro as two arguments and is joined again with its comma.
// std::to_array takes the length from the rows, so adding one needs no count, but at least one row
// is required. The macro has to be used inside namespace gw, once per enumeration, as a second use
// would redefine the specialisation.
#define GW_ENUM_TABLE(E, QUALIFIED, ...)                                         \
  template <>                                                                    \
  struct EnumTable<E> {                                                          \
    static constexpr std::string_view kName = QUALIFIED;                         \
    static constexpr auto kEntries = std::to_array<EnumEntry<E>>({__VA_ARGS__}); \
  };

// Names need to be unique only within one table, since the caller picks the enumeration.
// "Shivering" stands here and in Human.SickType, and enumFromName<HumanInfected>("Shivering") can
// only give HumanInfected::Shivering.
GW_ENUM_TABLE(HumanInfected, "Human.Infected", {HumanInfected::None, "None"}, {HumanInfected::GreenSkin, "GreenSkin"},
              {HumanInfected::Bite, "Bite"}, {HumanInfected::OrganInfected, "OrganInfected"},
              {HumanInfected::BloodCough, "BloodCough"}, {HumanInfected::Insane, "Insane"},
              {HumanInfected::Mutant, "Mutant"}, {HumanInfected::Shivering, "Shivering"},
              {HumanInfected::DanceFever, "DanceFever"})

GW_ENUM_TABLE(HumanSickType, "Human.SickType", {HumanSickType::None, "None"}, {HumanSickType::Sneezing, "Sneezing"},
              {HumanSickType::Cough, "Cough"}, {HumanSickType::Headache, "Headache"}, {HumanSickType::Eye, "Eye"},
              {HumanSickType::Dance, "Dance"}, {HumanSickType::Shivering, "Shivering"},
              {HumanSickType::Laughing, "Laughing"}, {HumanSickType::Scared, "Scared"}, {HumanSickType::Spasm, "Spasm"})

GW_ENUM_TABLE(HumanEventType, "Human.EventType", {HumanEventType::None, "None"},
              {HumanEventType::HandOne_Baloon, "HandOne_Baloon"}, {HumanEventType::HandTwo_Cat, "HandTwo_Cat"},
              {HumanEventType::HandOne_Maneken, "HandOne_Maneken"},
              {HumanEventType::OneHandShowSomthing, "OneHandShowSomthing"},
              {HumanEventType::TwoHand_Barbell, "TwoHand_Barbell"}, {HumanEventType::Chainsaw, "Chainsaw"},
              {HumanEventType::ArmyHello, "ArmyHello"}, {HumanEventType::BucketHead, "BucketHead"})

GW_ENUM_TABLE(HumanStuffType, "Human.StuffType", {HumanStuffType::None, "None"},
              {HumanStuffType::ScaryBaloon, "ScaryBaloon"}, {HumanStuffType::Barbell, "Barbell"},
              {HumanStuffType::Cat, "Cat"}, {HumanStuffType::Maneken, "Maneken"}, {HumanStuffType::Octopus, "Octopus"},
              {HumanStuffType::Moskito, "Moskito"}, {HumanStuffType::JackinBox, "JackinBox"},
              {HumanStuffType::Dynamite, "Dynamite"}, {HumanStuffType::ChainSaw, "ChainSaw"},
              {HumanStuffType::BaloonMany, "BaloonMany"}, {HumanStuffType::Backet, "Backet"},
              {HumanStuffType::Dog, "Dog"}, {HumanStuffType::Chicken, "Chicken"}, {HumanStuffType::Parrot, "Parrot"},
              {HumanStuffType::KnifeHead, "KnifeHead"}, {HumanStuffType::Katana, "Katana"},
              {HumanStuffType::Monkey, "Monkey"}, {HumanStuffType::Fireworks, "Fireworks"},
              {HumanStuffType::BucketHead, "BucketHead"}, {HumanStuffType::TattooMum, "TattooMum"},
              {HumanStuffType::ScaryClowMask, "ScaryClowMask"}, {HumanStuffType::BaloonSimple, "BaloonSimple"},
              {HumanStuffType::BucketDirt, "BucketDirt"}, {HumanStuffType::Flower, "Flower"},
              {HumanStuffType::PotOnHead, "PotOnHead"}, {HumanStuffType::Umbrella, "Umbrella"},
              {HumanStuffType::Torch, "Torch"}, {HumanStuffType::Kega, "Kega"}, {HumanStuffType::SleepBag, "SleepBag"},
              {HumanStuffType::Nuke, "Nuke"}, {HumanStuffType::Luggage, "Luggage"},
              {HumanStuffType::Medical, "Medical"}, {HumanStuffType::Pie, "Pie"}, {HumanStuffType::Bottle, "Bottle"},
              {HumanStuffType::Skull, "Skull"}, {HumanStuffType::Horn, "Horn"}, {HumanStuffType::Money, "Money"},
              {HumanStuffType::Toilet, "Toilet"}, {HumanStuffType::KillRadio, "KillRadio"},
              {HumanStuffType::Garbage, "Garbage"}, {HumanStuffType::Clock, "Clock"})

GW_ENUM_TABLE(HumanNudeType, "Human.NudeType", {HumanNudeType::None, "None"}, {HumanNudeType::FullNude, "FullNude"},
              {HumanNudeType::FullNudeWithMask, "FullNudeWithMask"}, {HumanNudeType::FullNudeSun, "FullNudeSun"},
              {HumanNudeType::FullNudeHeadUp, "FullNudeHeadUp"}, {HumanNudeType::FullNudeRed, "FullNudeRed"},
              {HumanNudeType::FullNudeWhite, "FullNudeWhite"}, {HumanNudeType::FullNudeSmall, "FullNudeSmall"})

GW_ENUM_TABLE(VehicleInfected, "Vehicle.Infected", {VehicleInfected::None, "None"}, {VehicleInfected::Green, "Green"},
              {VehicleInfected::Zombie, "Zombie"}, {VehicleInfected::InfectedFruit, "InfectedFruit"},
              {VehicleInfected::Frogs, "Frogs"}, {VehicleInfected::HeadCrab, "HeadCrab"})

GW_ENUM_TABLE(ManagerVehicleType, "Manager.VehicleType", {ManagerVehicleType::None, "None"},
              {ManagerVehicleType::MotoIntro, "MotoIntro"}, {ManagerVehicleType::Regular, "Regular"},
              {ManagerVehicleType::Muscle, "Muscle"}, {ManagerVehicleType::Moto, "Moto"},
              {ManagerVehicleType::Elephant, "Elephant"}, {ManagerVehicleType::BigRig, "BigRig"},
              {ManagerVehicleType::Caravan, "Caravan"}, {ManagerVehicleType::Truck, "Truck"},
              {ManagerVehicleType::Horse, "Horse"}, {ManagerVehicleType::Cow, "Cow"},
              {ManagerVehicleType::AirBoat, "AirBoat"}, {ManagerVehicleType::Chopper, "Chopper"},
              {ManagerVehicleType::Whirligig, "Whirligig"}, {ManagerVehicleType::MayFly, "MayFly"},
              {ManagerVehicleType::Reaper, "Reaper"})

GW_ENUM_TABLE(ManagerGameType, "Manager.GameType", {ManagerGameType::Human, "Human"},
              {ManagerGameType::Vehicle, "Vehicle"})

GW_ENUM_TABLE(ManagerSubType, "Manager.SubType", {ManagerSubType::Intro, "Intro"}, {ManagerSubType::Lickvid, "Lickvid"},
              {ManagerSubType::Skip, "Skip"})

#undef GW_ENUM_TABLE

// Every enumerator of E with its name, in value order.
template <class E>
constexpr std::span<const EnumEntry<E>> enumEntries() {
  // The span points into static storage, so it stays valid for the whole run and copies no rows.
  return EnumTable<E>::kEntries;
}

// The enumerator's name; empty for a value outside the enumeration.
template <class E>
constexpr std::string_view enumName(E value) {
  // Compares values instead of using them as an index, so the enumerators need not start at zero
  // or be contiguous.
  for (const auto& e : enumEntries<E>())
    if (e.value == value) return e.name;
  // Reached, for example, by an integer cast to E that matches no row. The view has a null data
  // pointer, so test it with empty() and do not hand data() to code expecting a C string.
  return {};
}

// The enumerator of that exact name (case matters), if any.
template <class E>
constexpr std::optional<E> enumFromName(std::string_view name) {
  // The whole name must match: "ChainSaw" is found in Human.StuffType but not in Human.EventType,
  // whose row is spelled "Chainsaw".
  for (const auto& e : enumEntries<E>())
    if (e.name == name) return e.value;
  // Kept apart from None, which is an ordinary row in many tables: the text "None" returns a
  // filled optional there, while a misspelt name returns nullopt, so the caller can tell the two
  // apart.
  return std::nullopt;
}

}  // namespace gw
