/*
 * Burns a prop and removes it, and turns labels towards the camera. StartFire picks one of two
 * routines; both begin with ignite and end with finish, which destroys the entity. While the
 * routine waits, onUpdate grows the flame frame by frame, held back until ignite sets firescale.
 */
#include "player/damage_stuff.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/audio/source.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"

namespace gw {

void DamageStuff::StartFire() { startRoutine(downblob ? Collapse() : Burn()); }

void DamageStuff::ignite() {
  if (Fire) Fire->setActive(true);
  firescale = true;
}

void DamageStuff::finish() {
  // The effect appears at DestroyPoint when there is one, else at the prop itself, and is created
  // before the prop is destroyed.
  const eng::Vec3 at = DestroyPoint ? DestroyPoint->transform().position() : entity().transform().position();
  if (!DestroyParticle.empty()) runtime().instantiate(DestroyParticle, at, eng::Quat(1, 0, 0, 0));
  entity().destroy();
}

void DamageStuff::play(eng::Entity* on, const eng::ClipHandle& clip) {
  if (!on) return;
  if (auto* aus = on->getComponent<eng::AudioSource>()) aus->playOneShot(clip, 1);
}

eng::Routine DamageStuff::Burn() {
  ignite();
  co_await eng::WaitSeconds{static_cast<float>(DestroyTimer)};
  finish();
}

eng::Routine DamageStuff::Collapse() {
  ignite();
  co_await eng::WaitSeconds{5};
  // A rigid body makes the prop fall under physics; the check avoids adding a second one.
  if (!entity().getComponent<eng::RigidBody>()) entity().addComponent<eng::RigidBody>();
  co_await eng::WaitSeconds{0.5f};
  if (DownDoor) {
    if (!DownDoor->getComponent<eng::RigidBody>()) DownDoor->addComponent<eng::RigidBody>();
    play(DownDoor.get(), Fall);
  }
  co_await eng::WaitSeconds{0.2f};
  play(&entity(), Smash);
  if (DownMutant)
    if (auto* a = DownMutant->getComponent<eng::Animator>()) a->setTrigger("Dead");
  play(&entity(), ZombieDead);
  // The layer changes only once everything is down, 5.7 seconds after lighting (5 + 0.5 + 0.2).
  // DestroyTimer counts from here, so a value of 3 removes the prop at 8.7 seconds.
  entity().setLayer(kJudgedLayer);
  if (DownMutant) DownMutant->setLayer(kJudgedLayer);
  if (DownDoor) DownDoor->setLayer(kJudgedLayer);
  co_await eng::WaitSeconds{static_cast<float>(DestroyTimer)};
  finish();
}

void DamageStuff::onUpdate() {
  if (!firescale || !Fire) return;
  eng::Transform& t = Fire->transform();
  // The share of the remaining distance covered this frame: 0.02 seconds at speed 5 gives a tenth.
  // A frame of half a second would give 2.5, and the clamp to 1 keeps it from overshooting.
  const float k = std::clamp(time().deltaTime() * scaleSpeed, 0.f, 1.f);
  eng::Vec3 s = t.localScale() + (targetScale - t.localScale()) * k;
  // Steps that shrink with the distance would only creep towards the target, so the last hundredth
  // is jumped.
  if (glm::distance(s, targetScale) < 0.01f) s = targetScale;
  t.setLocalScale(s);
}

void HealthBar::onUpdate() {
  if (eng::Camera* cam = eng::Camera::main(runtime())) entity().transform().lookAt(cam->transform().position());
}

}  // namespace gw
