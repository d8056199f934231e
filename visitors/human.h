// Human: a survivor on foot. Released by the shift manager, it dresses up for its schedule entry
// (look, infection, symptom, hand pose, prop, undress state), walks to the inspection point, greets
// the guard, repeats its symptom while inspected, and after the verdict walks, speaking its
// departing line, to liquidation or the safe zone, where it reports and removes itself. The X-ray
// tool swaps its skin and clothes for skeleton and organs.
//
// Operations bound by name (animation events, content): "BloodFromRot", "PlayRandomSound" (the
// event's int), "PlayEmotion" (the event's string), "SkeletShow", "SkeletHide", "Talk",
// "RigEnable", "RigDisable", "SymptomRigEnable", "SymptomRigDisable", "TalkRepeat"; routines
// "PlayImpretion", "PlayAndWaitForClip".
#pragma once

#include <string>
#include <vector>

#include "checkpoint/visitor_api.h"
#include "engine/anim/animator.h"
#include "engine/anim/ik.h"
#include "engine/anim/look.h"
#include "engine/anim/shapes.h"
#include "engine/audio/clip.h"
#include "engine/audio/source.h"
#include "engine/core/runtime.h"
#include "visitors/skinned_mesh.h"
#include "visitors/walker.h"

namespace gw {

class Human : public HumanVisitor {
 public:
  using Infected = HumanInfected;
  using SickType = HumanSickType;
  using EventType = HumanEventType;
  using StuffType = HumanStuffType;
  using NudeType = HumanNudeType;

  static constexpr int kJudgedLayer = 13;
  static constexpr float kRigBlend = 0.3f;  // seconds the rig weight takes to change

  // Configuration of the template.
  bool ToDestination = true;                  // walk the route; when clear, stay where placed
  std::vector<eng::Ref<eng::Entity>> Stuffs;  // props, each named after a StuffType; hidden
  std::vector<eng::Ref<SkinnedMesh>> Skins;   // body parts switched on at start
  eng::Ref<SkinnedMesh> Shirt, Pants;
  eng::Ref<eng::Entity> Skelet, Organs;      // the X-ray look; hidden
  std::vector<eng::Ref<eng::Rig>> rigToAdd;  // [0] sneeze, [1] other symptoms, [2] scared, [3] spasm, [4..11] events
  eng::Ref<eng::Entity> HandRight;           // hand target of the balloon event
  std::vector<eng::Ref<eng::Entity>> HandsList;  // hand targets of the other events
  eng::Color GreenColor, WhiteColor, SunColor, BurnColor;
  eng::Ref<eng::Entity> BloodPoint;         // the mouth
  eng::TemplateFn BloodPref;                // blood spray of the blood cough
  eng::Ref<eng::AudioSource> talkaus;       // voice
  eng::Ref<eng::AudioSource> ausimpretion;  // symptom sounds
  std::vector<eng::ClipHandle> Sneez;
  std::vector<eng::ClipHandle> AllAudioClip;  // [0], [1]: further symptom sounds
  eng::Ref<eng::AudioSource> Shivering;       // played once
  eng::Ref<eng::AudioSource> audioSource;     // footsteps
  std::vector<eng::ClipHandle> Steps;
  float footstepDelay = 0.5f;  // seconds between steps

  // Run-time state.
  eng::Ref<Walker> agent;
  eng::Ref<eng::Animator> anim;
  eng::Ref<eng::ShapeWeights> custom;  // face and body shapes
  eng::Ref<eng::CharacterLook> look;   // appearance and skin tint
  eng::Ref<eng::RigBuilder> rigbuilder;
  eng::Ref<eng::Rig> rig;         // the rig in use: the hand event's when there is one
  eng::Ref<eng::Rig> symptomRig;  // the rig the symptom's gestures blend; apart from a hand event's
  std::vector<eng::Ref<SkinnedMesh>> allskined;
  eng::Ref<eng::Entity> FinalDestination;
  double symptomShownAt = -1;  // game time when the first symptom's first pass ends; -1: not yet played
  bool Moving = false;
  float timeSinceLastFootstep = 0;  // seconds
  bool Talking = false;
  bool bloodcough = false;
  int impretiontype = 0;  // a SickType value
  float repeattime = 15;  // seconds between symptoms
  bool playimpretion = true;
  bool checkready = false, infectedready = false, safeready = false;

  // Verdict and X-ray (HumanVisitor).
  void _Infected() override;
  void NotInfected() override;
  void Xenable() override;
  void Xdisable();
  bool signShown() const override;
  // A dancer asks for its radio songs here, while hidden in the day's pool.
  void pooled() override;
  // allskined becomes every skinned renderer under the survivor that is switched on now.
  void CheckSkins();

  void RigDisable();
  void RigEnable();
  void SetRigWeight(float targetWeight, float duration);
  // What the symptom animations call: they blend the symptom rig only, so a held prop stays held.
  void SymptomRigEnable();
  void SymptomRigDisable();
  void BloodFromRot();
  void PlayRandomSound(int type);
  void PlayEmotion(std::string name);
  void Talk();
  void SkeletShow();
  void SkeletHide();

  void StuffEnable(StuffType type);
  void Evented(EventType type);
  void Infect(Infected type);
  void AddRigToBuilder(eng::Ref<eng::Rig> r);
  void UnhideAll();
  void CheckArea();
  void InfectedArea();
  void SafeArea();
  void PlayFootstepSound();
  void TalkRepeat();

  eng::Routine PlayImpretion();
  eng::Routine PlayAndWaitForClip();
  eng::Routine SmoothWeight(float targetWeight, float duration);
  eng::Routine SmoothRigWeight(eng::Ref<eng::Rig> r, float targetWeight, float duration);

  void onCreate() override;
  void onStart() override;
  void onUpdate() override;

 private:
  void bindNames();
  void chooseSymptomRig();
  void Undress();
  void leave(int point, const VoiceClip& line, const std::string& subtitle);
  void speak(const VoiceClip& line, const std::string& subtitle);
  void playSymptom();
  void walk();
  eng::ClipHandle voice(const VoiceClip& line);
  eng::Entity* point(int index) const;
};

}  // namespace gw
