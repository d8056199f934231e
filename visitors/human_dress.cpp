// How a survivor dresses up for its entry: infection, symptom rig, hand pose, prop and undress
// state; and the X-ray look, the rig weight and the operations content binds to animations.
#include <algorithm>

#include "checkpoint/enum_names.h"
#include "engine/core/entity.h"
#include "engine/core/log.h"
#include "visitors/dance_infected.h"
#include "visitors/draw.h"
#include "visitors/human.h"
#include "visitors/insane.h"
#include "visitors/mutant.h"
#include "visitors/organ.h"
#include "visitors/skin_decals.h"

namespace gw {

namespace {

// A hand target and the local Euler rotation (degrees) an event turns it to.
struct HandTurn {
  int target;  // index into HandsList; -1 is HandRight
  eng::Vec3 euler;
};

// One row per event: the rig that is set to full weight and the turn of each hand target.
struct EventPose {
  HumanEventType type;
  int rig;  // index into rigToAdd
  std::vector<HandTurn> hands;
};

// Built on the first call and shared by all survivors. An event without a row makes Evented return
// early and leave the rig alone.
const std::vector<EventPose>& eventPoses() {
  static const std::vector<EventPose> kPoses = {
      {HumanEventType::HandOne_Baloon, 4, {{-1, {-103, -133, 55.883f}}}},
      {HumanEventType::HandTwo_Cat, 5, {{0, {-103, -133, 55.883f}}, {1, {-103, 0, 55.883f}}}},
      {HumanEventType::HandOne_Maneken, 6, {{2, {0, 0, -90}}}},
      {HumanEventType::OneHandShowSomthing, 7, {{3, {0, 77, 170}}}},
      {HumanEventType::TwoHand_Barbell, 8, {{4, {-5.193f, -96.251f, 79.529f}}, {5, {-183.914f, -72.31f, 97.84f}}}},
      {HumanEventType::Chainsaw, 9, {{6, {-52.02f, -66.45f, -52.969f}}, {7, {-8.583f, 16.659f, 82.427f}}}},
      {HumanEventType::ArmyHello, 10, {{8, {-12.231f, -165.822f, 45.839f}}, {9, {-8.583f, 16.659f, 82.427f}}}},
      {HumanEventType::BucketHead, 11, {{10, {-12.231f, -186.91f, 90}}, {11, {-6.617f, 181.073f, -99.231f}}}},
  };
  return kPoses;
}

// Gives a null reference for an index outside the list, so a template with fewer rigs or hand
// targets than the table names is not read out of bounds.
template <class T>
eng::Ref<T> at(const std::vector<eng::Ref<T>>& list, int index) {
  return index >= 0 && index < static_cast<int>(list.size()) ? list[index] : eng::Ref<T>();
}

}  // namespace

void Human::UnhideAll() {
  for (auto& skin : Skins) {
    if (!skin) continue;
    skin->setEnabled(true);
    skin->SetBlendShapeWeight(2, 100);
  }
}

// Call it only while the skin is switched on. During the X-ray the hidden renderers would be left
// out, and Xdisable, which walks this list, could not bring them back.
void Human::CheckSkins() {
  allskined.clear();
  for (SkinnedMesh* r : entity().getComponentsInChildren<SkinnedMesh>())
    if (r->isActiveAndEnabled()) allskined.push_back(r);
}

void Human::chooseSymptomRig() {
  // Set before the early return, because playSymptom compares this number, not sickType, with its
  // table.
  impretiontype = static_cast<int>(sickType);
  // Symptoms without a case of their own share rig 1.
  int index = 1;
  switch (sickType) {
    case SickType::None:
      return;
    case SickType::Sneezing:
      index = 0;
      break;
    case SickType::Scared:
      index = 2;
      break;
    case SickType::Spasm:
      index = 3;
      break;
    default:
      break;
  }
  rig = at(rigToAdd, index);
  symptomRig = rig;
  AddRigToBuilder(rig);
}

void Human::AddRigToBuilder(eng::Ref<eng::Rig> r) {
  // A missing rig is logged and the builder keeps what it had.
  if (!r) {
    eng::logError("Rig is null!");
    return;
  }
  if (!rigbuilder) return;
  // Clearing first means the builder holds just the rig added last; build comes after the layer is
  // in place.
  rigbuilder->clear();
  rigbuilder->addLayer(*r, true);
  rigbuilder->setEnabled(true);
  rigbuilder->build();
}

void Human::Evented(EventType type) {
  const auto& poses = eventPoses();
  auto it = std::find_if(poses.begin(), poses.end(), [type](const EventPose& p) { return p.type == type; });
  if (it == poses.end()) return;
  rig = at(rigToAdd, it->rig);
  AddRigToBuilder(rig);
  // A duration of 0 skips the blend loop, so the weight goes straight to 1.
  SetRigWeight(1, 0);
  for (const HandTurn& hand : it->hands) {
    eng::Ref<eng::Entity> target = hand.target < 0 ? HandRight : at(HandsList, hand.target);
    if (target) target->transform().setLocalEulerAngles(hand.euler);
  }
}

void Human::Infect(Infected type) {
  auto tint = [this](const eng::Color& c) {
    if (look) look->setSkinTint(c);
  };
  switch (type) {
    case Infected::None:
      break;
    case Infected::GreenSkin:
      tint(GreenColor);
      break;
    case Infected::Bite:
      if (auto* d = entity().getComponent<SkinDecals>()) d->Infect();
      break;
    case Infected::OrganInfected:
      if (Organ* o = Organs ? Organs->getComponent<Organ>() : nullptr) o->Infect();
      break;
    case Infected::BloodCough:
      // Nothing shows yet: the flag lets BloodFromRot spawn the spray when an animation calls it.
      bloodcough = true;
      break;
    case Infected::Insane:
      if (auto* i = entity().getComponent<Insane>()) i->Infected();
      break;
    case Infected::Mutant:
      if (auto* m = entity().getComponent<Mutant>()) m->Infect();
      break;
    case Infected::Shivering:
      tint(WhiteColor);
      break;
    case Infected::DanceFever:
      if (auto* d = entity().getComponent<DanceInfected>()) d->Infected();
      break;
  }
}

// Props are matched by name, so an entity in Stuffs must be called exactly like the enumerator's
// text. Renaming one in the template leaves it hidden; several with the same name are all shown.
void Human::StuffEnable(StuffType type) {
  const std::string_view name = enumName(type);
  for (auto& stuff : Stuffs)
    if (stuff && stuff->name() == name) stuff->setActive(true);
}

void Human::Undress() {
  if (nude_type == NudeType::None) return;
  // Insane serves here as the wardrobe, whatever the infection is. Without that component the
  // clothes stay on, but the tint, scale or head change below still applies.
  Insane* insane = entity().getComponent<Insane>();
  const bool keepHead = nude_type == NudeType::FullNudeSun || nude_type == NudeType::FullNudeRed;
  // The two cases combine: FullNudeHeadUp loses clothes and head items, gets the mask, and has its
  // head changed by Mutant further down.
  const bool mask = nude_type == NudeType::FullNudeWithMask || nude_type == NudeType::FullNudeHeadUp;
  if (insane) {
    insane->HideClothes();
    if (!keepHead) insane->HideHeadStuff();
    if (mask) insane->WearScaryMask();
  }
  auto tint = [this](const eng::Color& c) {
    if (look) look->setSkinTint(c);
  };
  switch (nude_type) {
    case NudeType::FullNudeSun:
      tint(SunColor);
      break;
    case NudeType::FullNudeRed:
      tint(BurnColor);
      break;
    case NudeType::FullNudeWhite:
      tint(WhiteColor);
      break;
    case NudeType::FullNudeSmall:
      transform().setLocalScale(eng::Vec3(0.3f));
      break;
    case NudeType::FullNudeHeadUp:
      if (auto* m = entity().getComponent<Mutant>()) m->ClownHead();
      break;
    default:
      break;
  }
}

void Human::Xenable() {
  if (Skelet) Skelet->setActive(true);
  if (Organs) Organs->setActive(true);
  // Hides what CheckSkins last collected; entries that have gone null are skipped.
  for (auto& r : allskined)
    if (r) r->setEnabled(false);
}

void Human::Xdisable() {
  if (Skelet) Skelet->setActive(false);
  if (Organs) Organs->setActive(false);
  for (auto& r : allskined)
    if (r) r->setEnabled(true);
}

void Human::RigDisable() { SetRigWeight(0, kRigBlend); }
void Human::RigEnable() { SetRigWeight(1, kRigBlend); }

void Human::SymptomRigDisable() { startRoutine(SmoothRigWeight(symptomRig, 0, kRigBlend)); }
void Human::SymptomRigEnable() { startRoutine(SmoothRigWeight(symptomRig, 1, kRigBlend)); }

void Human::SetRigWeight(float targetWeight, float duration) { startRoutine(SmoothWeight(targetWeight, duration)); }

eng::Routine Human::SmoothWeight(float targetWeight, float duration) {
  // The rig is passed by value, so a blend already running keeps its own rig when Evented later
  // changes the member.
  return SmoothRigWeight(rig, targetWeight, duration);
}

eng::Routine Human::SmoothRigWeight(eng::Ref<eng::Rig> r, float targetWeight, float duration) {
  if (!r) co_return;
  // Starting from the present weight avoids a jump when a blend begins while the rig is only
  // partly raised.
  const float start = r->weight;
  float elapsed = 0;
  while (elapsed < duration) {
    // Tested in each pass, since the reference may have become null while the routine was
    // suspended.
    if (!r) co_return;
    // Linear in time: from 0 to 1 over 0.3 s, the weight is 0.5 after 0.15 s.
    r->weight = start + (targetWeight - start) * std::clamp(elapsed / duration, 0.f, 1.f);
    elapsed += time().deltaTime();
    co_await eng::NextFrame{};
  }
  // The loop stops once elapsed reaches duration, so its last written weight falls short of the
  // target; this sets it exactly.
  if (r) r->weight = targetWeight;
}

void Human::BloodFromRot() {
  if (!bloodcough || !BloodPoint || !BloodPref) return;
  const eng::Transform& mouth = BloodPoint->transform();
  runtime().instantiate(BloodPref, mouth.position(), mouth.rotation());
}

// Type 1 draws from Sneez, while 2 and 3 take AllAudioClip[0] and [1], each only if the list is
// long enough. Other values play nothing.
void Human::PlayRandomSound(int type) {
  if (!ausimpretion) return;
  const eng::ClipHandle* clip = nullptr;
  if (type == 1)
    clip = pickRandom(Sneez, random());
  else if ((type == 2 || type == 3) && static_cast<int>(AllAudioClip.size()) > type - 2)
    clip = &AllAudioClip[type - 2];
  if (clip && *clip) ausimpretion->playOneShot(*clip);
}

void Human::PlayEmotion(std::string name) {
  if (custom) custom->playFaceAnimation(name, 1, 1);
}

// Unlike Xenable, this leaves skin, clothes and organs as they are.
void Human::SkeletShow() {
  if (Skelet) Skelet->setActive(true);
}

void Human::SkeletHide() {
  if (Skelet) Skelet->setActive(false);
}

}  // namespace gw
