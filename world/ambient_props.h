// Small self-running props that dress the checkpoint and the base: a running figure, a turning
// scarecrow, spinning targets, timed sounds and explosions, a slicing trap, a ghost that breaks, a
// label that faces the camera, and rooms that exist only from a given story mission on.
//
// Operations bound by name: "Stopit" (the rotators), "PlaySound" (MonkeyToy), "break_Ghost",
// "play_anim" (Break_Ghost); timers "Explosion", "SpawnFireWork", "FireworkSound", "JackSound".
#pragma once

#include <string>
#include <vector>

#include "checkpoint/shift_links.h"
#include "engine/anim/animator.h"
#include "engine/anim/clip.h"
#include "engine/audio/source.h"
#include "engine/core/entity.h"
#include "engine/core/ref.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "player/tool_links.h"

namespace gw {

// The running figure of the first morning: runs straight ahead on its own.
class RunMan : public eng::Component {
 public:
  static constexpr float kSpeed = 3.5f;  // units per second along its own forward axis
  void onUpdate() override;
};

class Scarecrow : public eng::Component {
 public:
  static constexpr float kTurnSpeed = 50;  // degrees per second about its own vertical axis
  void onUpdate() override;
};

// A prop spinning at a fixed rate about one axis until a hammer stops it.
class SpinningProp : public RotatorLink {
 public:
  static constexpr float kSpinSpeed = 1700;  // degrees per second
  bool rotate = true;
  void onCreate() override;
  void onUpdate() override;
  void Stopit() override { rotate = false; }

 protected:
  SpinningProp(const eng::Vec3& axis, eng::Space space) : axis_(axis), space_(space) {}

 private:
  eng::Vec3 axis_;
  eng::Space space_;
};

// A shooting target spinning about its own z axis.
class TargetRotator : public SpinningProp {
 public:
  TargetRotator() : SpinningProp({0, 0, 1}, eng::Space::Self) {}
};

// A playground roundabout spinning about the world vertical axis.
class PlayGroundRotator : public SpinningProp {
 public:
  PlayGroundRotator() : SpinningProp({0, 1, 0}, eng::Space::World) {}
};

// A lit stick of dynamite in a survivor's hand: blows up after a while and drops the survivor limp.
class Dynamite : public eng::Component {
 public:
  static constexpr float kFuse = 5;  // seconds from the first frame
  eng::Ref<eng::Entity> ExpPoint;
  std::string ExpParticle;  // template of the explosion
  void onCreate() override;
  void onStart() override;
  void Explosion();
};

class Fireworkds : public eng::Component {
 public:
  static constexpr float kShowDelay = 2;  // seconds from the first frame
  static constexpr float kSoundPeriod = 1;
  eng::Ref<eng::Entity> FireWorkPref;
  eng::Ref<eng::AudioSource> aus;
  std::vector<eng::ClipHandle> clips;
  void onCreate() override;
  void onStart() override;
};

// A jack-in-the-box that springs with a sound a while after the scene starts.
class JackBox : public eng::Component {
 public:
  static constexpr float kDelay = 8;  // seconds from the first frame
  eng::Ref<eng::AudioSource> jackaus;
  void onCreate() override;
  void onStart() override;
};

class MonkeyToy : public eng::Component {
 public:
  eng::Ref<eng::AudioSource> aus;
  eng::ClipHandle clip;
  void onCreate() override;
  void PlaySound();
};

// A blade held up by a loose plate: once the plate falls (its body gets gravity) the blade swings,
// whooshing every second, and the way it blocked opens.
class SwingHead : public eng::Component {
 public:
  static constexpr float kOpenAfter = 1.5f;  // seconds from the release to the way opening
  static constexpr float kWhooshPeriod = 1;  // seconds
  eng::Ref<eng::RigidBody> waitrigid;
  eng::Ref<eng::ClipAnimation> anim;
  eng::Ref<eng::Entity> deathtable, blocker;
  eng::Ref<eng::AudioSource> aus, whooshaus;
  eng::ClipHandle whoosh;
  void onCreate() override;
  void onStart() override;

 private:
  eng::Routine Swing();
};

class Break_Ghost : public eng::Component {
 public:
  bool Is_Breaked = false;
  eng::Ref<eng::Entity> ghost_normal, ghost_Parts;
  eng::Ref<eng::Animator> ghost;
  void onCreate() override;
  void onStart() override;
  void onUpdate() override;
  void break_Ghost() { Is_Breaked = true; }
  // Alternates the states "attack" (odd calls) and "idle" (even calls).
  void play_anim();

 private:
  int calls = 0;
};

class LookAtCamera : public eng::Component {
 public:
  eng::Ref<eng::Camera> lookAtCamera;  // the main camera when empty
  bool lookOnlyOnAwake = false;        // turn once at the start instead of every frame
  void onStart() override;
  void onUpdate() override;

 private:
  void face();
};

// A room of the base that exists only from a given story mission on.
class RoomOptimizer : public eng::Component {
 public:
  eng::Ref<MissionManagerLink> missionmanager;
  int AvailableAtMission = 0;
  void onStart() override;
};

}  // namespace gw
