/*
 * Turns one hammer hit into physics and decay: InteractHammer frees the prop's rigid body, moves
 * it to another layer, schedules its removal, runs the branch for its kind and ends with a single
 * push. The branch picks the strength of that push, so the push has to come last. Components are
 * looked up at the moment of the hit, and absent ones are skipped.
 */
#include "player/hammer_stuff.h"

#include "checkpoint/survivor_talk.h"
#include "engine/audio/source.h"
#include "player/tool_links.h"

namespace gw {
namespace {

void silence(eng::Entity& e) {
  if (auto* aus = e.getComponent<eng::AudioSource>()) aus->setEnabled(false);
}

void stopRotator(const eng::Ref<eng::Entity>& holder) {
  if (!holder) return;
  if (auto* rotator = holder->getComponent<RotatorLink>()) rotator->Stopit();
}

}  // namespace

void HammerStuff::InteractHammer(eng::Entity& hammerpos) {
  eng::Vec3 d = entity().transform().position() - hammerpos.transform().position();
  // Points from the hammer to the prop, so a positive impulse flings it away and a negative one
  // pulls it in. Normalizing a zero vector would give NaN; coinciding positions yield no push
  // instead.
  d = glm::length(d) < 0.00001f ? eng::Vec3(0) : glm::normalize(d);

  rb = entity().getComponent<eng::RigidBody>();
  effect = entity().getComponent<eng::Highlight>();
  if (rb) {
    // A kinematic body ignores forces, so this must come before addForce.
    rb->setKinematic(false);
    rb->setUseGravity(true);
  }
  entity().setLayer(kJudgedLayer);
  entity().destroy(stuff_type == Type::Trap ? kTrapLife : kLife);
  if (effect) effect->setEnabled(false);

  float impulse = 7;
  switch (stuff_type) {
    case Type::Radio:
      silence(entity());
      if (auto* talk = entity().getComponent<TalkRepeat>()) {
        talk->stopAllRoutines();  // its loop is a routine, which disabling alone leaves running
        talk->setEnabled(false);
      }
      break;
    case Type::Sheet:
      break;
    case Type::PlayGround:
      stopRotator(PlayGround);
      impulse = 50;
      break;
    case Type::Door:
      impulse = -40;  // the door falls toward the hammer
      break;
    case Type::Target:
      stopRotator(TargetWheel);
      impulse = 50;
      break;
    case Type::Horn:
      silence(entity());
      break;
    case Type::TV:
      silence(entity());
      if (Noise) Noise->setActive(false);
      break;
    case Type::Trap:
      if (auto* aus = entity().getComponent<eng::AudioSource>()) {
        aus->playOneShot(clips[0], 1);
        aus->playOneShot(clips[1], 1);
      }
      for (const auto& part : TrapsParts)
        if (part) part->transform().setLocalRotation(eng::Quat(1, 0, 0, 0));
      break;
  }
  if (rb) rb->addForce(d * impulse, eng::ForceMode::Impulse);
}

}  // namespace gw
