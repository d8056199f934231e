/*
 * Carries out a vehicle's liquidation as one timed routine, bound by name: the cry, the motor, the
 * wait, the explosion, then the release of the gate.
 */
#include "checkpoint/crane.h"

#include "checkpoint/manager.h"
#include "checkpoint/visitor_api.h"
#include "engine/audio/audio_system.h"
#include "engine/core/runtime.h"

namespace gw {

void Crane::onCreate() {
  bindRoutine("StartWork", [this] { return StartWork(); });
}

eng::Routine Crane::StartWork() {
  if (Nooo) {
    if (!Nooo->clip && !NoooText.empty())
      Nooo->clip = runtime().system<eng::AudioSystem>().speech(NoooSpeaker, NoooText);
    Nooo->play();
  }
  co_await eng::NextFrame{};
  if (aus && WorkClip) aus->playOneShot(WorkClip, 1);
  co_await eng::WaitSeconds{kWorkTime};
  // The position is read after the wait, so the blast appears wherever the point has moved by
  // then.
  if (ExpPoint && !ExpParticle.empty())
    runtime().instantiate(ExpParticle, ExpPoint->transform().position(), eng::Quat(1, 0, 0, 0));
  eng::Entity* condemned = Vehicle.get();
  // FinDestroy needs the visitor component, so it runs before the entity is destroyed.
  if (condemned)
    if (auto* v = condemned->getComponent<VehicleVisitor>()) v->FinDestroy();
  if (manager) {
    manager->VehicleOnScene = false;
    manager->CanOpenGate = true;
  }
  if (condemned) condemned->destroy();
}

}  // namespace gw
