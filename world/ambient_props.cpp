/*
 * Animates small scene props: things that turn, explode, play sounds or face the camera. Several
 * bind named operations in onCreate and schedule them by name in onStart, so the two strings must
 * agree. Object and sound references are tested before use, which lets a prop work with some of
 * them unset.
 */
#include "world/ambient_props.h"

#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "visitors/human.h"

namespace gw {

void RunMan::onUpdate() { transform().translate(eng::kForward * (kSpeed * time().deltaTime())); }

void Scarecrow::onUpdate() { transform().rotate({0, kTurnSpeed * time().deltaTime(), 0}); }

void SpinningProp::onCreate() {
  bindOperation("Stopit", [this] { Stopit(); });
}
void SpinningProp::onUpdate() {
  if (rotate) transform().rotate(axis_ * (kSpinSpeed * time().deltaTime()), space_);
}

void Dynamite::onCreate() {
  bindOperation("Explosion", [this] { Explosion(); });
}
void Dynamite::onStart() { invoke("Explosion", kFuse); }

// Spawns the particles, then climbs to the topmost ancestor and disables the rig of a Human found
// there. A Human halfway up the chain isn't considered. The dynamite destroys itself last, after
// its position and parents have been used.
void Dynamite::Explosion() {
  if (ExpPoint && !ExpParticle.empty())
    runtime().instantiate(ExpParticle, ExpPoint->transform().position(), eng::Quat(1, 0, 0, 0));
  eng::Entity* root = &entity();
  while (root->parent()) root = root->parent();
  if (auto* holder = root->getComponent<Human>()) holder->RigDisable();
  entity().destroy();
}

void Fireworkds::onCreate() {
  bindOperation("SpawnFireWork", [this] {
    if (FireWorkPref) FireWorkPref->setActive(true);
  });
  // An empty clip list ends the operation before the random draw, which needs at least one entry.
  bindOperation("FireworkSound", [this] {
    if (!aus || clips.empty()) return;
    aus->playOneShot(clips[random().range(0, static_cast<int>(clips.size()))], 1);
  });
}

void Fireworkds::onStart() {
  invoke("SpawnFireWork", kShowDelay);
  // The first sound shares the delay of the firework's appearance, and the rest follow at the
  // fixed period.
  invokeRepeating("FireworkSound", kShowDelay, kSoundPeriod);
}

void JackBox::onCreate() {
  bindOperation("JackSound", [this] {
    if (jackaus) jackaus->play();
  });
}
void JackBox::onStart() { invoke("JackSound", kDelay); }

void MonkeyToy::onCreate() {
  bindOperation("PlaySound", [this] { PlaySound(); });
}
void MonkeyToy::PlaySound() {
  if (aus && clip) aus->playOneShot(clip, 1);
}

void SwingHead::onCreate() {
  bindOperation("Whoosh", [this] {
    if (whooshaus && whoosh) whooshaus->playOneShot(whoosh, 1);
  });
}

void SwingHead::onStart() { startRoutine(Swing()); }

eng::Routine SwingHead::Swing() {
  // A missing body counts as released, so the swing then starts without waiting for gravity to be
  // switched on.
  auto released = [this] { return !waitrigid || waitrigid->useGravity(); };
  co_await eng::WaitUntil{released};
  if (anim) anim->play();
  if (deathtable) deathtable->setActive(false);
  if (aus) aus->play();
  invokeRepeating("Whoosh", 0, kWhooshPeriod);
  // The blocker stays in place for this long after the swing has begun, so the way opens only
  // later.
  co_await eng::WaitSeconds{kOpenAfter};
  if (blocker) blocker->setActive(false);
}

void Break_Ghost::onCreate() {
  bindOperation("break_Ghost", [this] { break_Ghost(); });
  bindOperation("play_anim", [this] { play_anim(); });
}

void Break_Ghost::onStart() {
  if (ghost_normal) ghost_normal->setActive(true);
  if (ghost_Parts) ghost_Parts->setActive(false);
}

// Polls the flag and swaps the whole ghost for its parts, touching each object only if it isn't
// yet in the wanted state.
void Break_Ghost::onUpdate() {
  if (!Is_Breaked) return;
  if (ghost_Parts && !ghost_Parts->activeSelf()) ghost_Parts->setActive(true);
  if (ghost_normal && ghost_normal->activeSelf()) ghost_normal->setActive(false);
}

void Break_Ghost::play_anim() {
  // Counting comes first, so the first call plays "attack", the second "idle", and so on in turn.
  ++calls;
  if (ghost) ghost->play(calls % 2 ? "attack" : "idle");
}

void LookAtCamera::onStart() {
  if (!lookAtCamera) lookAtCamera = eng::Camera::main(runtime());
  face();
}

void LookAtCamera::onUpdate() {
  if (!lookOnlyOnAwake) face();
}

void LookAtCamera::face() {
  if (!lookAtCamera) return;
  // The direction runs from the camera to the prop, so the prop's forward axis points away from
  // the viewer. When the two nearly coincide there is no usable direction, and the old rotation is
  // kept.
  const eng::Vec3 away = transform().position() - lookAtCamera->transform().position();
  if (glm::dot(away, away) > 1e-8f) transform().setRotation(eng::lookRotation(away));
}

void RoomOptimizer::onStart() {
  // Without a mission manager the progress counts as 0, so a room that needs mission 1 is switched
  // off and one that needs 0 stays on.
  const int reached = missionmanager ? missionmanager->MissionNum : 0;
  entity().setActive(reached >= AvailableAtMission);
}

}  // namespace gw
