// CrashCrate: a cargo crate of a vehicle that the hammer smashes. The intact crate gives way to
// loose fragments pushed apart by a blast, and its contents spill out: ordinary items, infected
// items that replace some of them, or six frogs. Everything released rides with the vehicle and is
// removed when the vehicle leaves the inspection.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/clip.h"
#include "engine/audio/source.h"
#include "engine/core/component.h"
#include "engine/core/entity.h"
#include "engine/core/math.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"

namespace gw {

class CrashCrate : public eng::Component {
 public:
  static constexpr float kBlastForce = 300;
  static constexpr float kBlastRadius = 15;    // metres
  static constexpr float kLifeAfterSmash = 2;  // seconds
  static constexpr int kFrogCount = 6;
  static constexpr int kMaxInfected = 3;

  eng::Ref<eng::MeshRenderer> wholeCrate;
  eng::Ref<eng::BoxCollider> boxCollider;
  eng::Ref<eng::Entity> fracturedCrate;      // hidden until smashed
  std::vector<eng::Ref<eng::Entity>> Parts;  // fragments, each with a rigid body
  eng::Ref<eng::AudioSource> crashAudioClip;
  eng::Ref<eng::Entity> Center, BottomPoint;
  std::vector<std::string> Stuffs;    // templates of ordinary contents
  std::vector<std::string> Infected;  // templates of infected contents
  int StuffNum = 4;
  int InfectedNum = 0;
  std::string Frog;  // template
  eng::ClipHandle FrogClip;
  eng::Ref<eng::AudioSource> aus;
  bool frog = false;
  bool SpecialCrate = false;  // contents come out at the bottom, never infected
  bool specialrotation = false;
  eng::Quat SpecialRotation{1, 0, 0, 0};

  void onCreate() override;

  // Gives the crate 1 to 3 infected items.
  void InfectedCrate();
  // The crate holds frogs.
  void Froged();
  // Smashes the crate (the hammer's hit).
  void Explode();

 private:
  void spill(const std::vector<std::string>& templates, int count, eng::Entity* at, const eng::Quat& rotation);
  void adopt(eng::Entity& created);
};

}  // namespace gw
