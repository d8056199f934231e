/*
 * Gives a survivor with the Dance symptom its radio music and repeated angry face. Infected
 * requests the songs and starts WaitMusic, which plays one and schedules Impretions.
 */
#include "visitors/dance_infected.h"

#include "engine/anim/shapes.h"
#include "visitors/human.h"
#include "visitors/insane.h"

namespace gw {

void DanceInfected::onCreate() {
  bindOperation("Impretions", [this] { Impretions(); });
  bindRoutine("WaitMusic", [this] { return WaitMusic(); });
}

void DanceInfected::Infected() {
  Human* human = entity().getComponentInParent<Human>();
  if (human && human->sickType == HumanSickType::Dance) {
    askForRadioSongs(*this, RadioMusic);
    startRoutine("WaitMusic");
  }
  checkSkins();
}

eng::Routine DanceInfected::WaitMusic() {
  // The survivor owns this component, so it outlives the routine.
  Human* human = entity().getComponentInParent<Human>();
  if (!human) co_return;
  auto arrived = [human] { return human->checkready; };
  // Arrival is awaited before silence, because the voice is silent during the walk in as well and
  // the music would start too early.
  co_await eng::WaitUntil{arrived};
  auto silent = [human] { return !human->talkaus || !human->talkaus->isPlaying(); };
  co_await eng::WaitUntil{silent};
  playRadio(Radio.get(), RadioMusic, random());
  invokeRepeating("Impretions", 1.5f, 1.5f);
}

void DanceInfected::Impretions() {
  if (auto* shapes = entity().getComponent<eng::ShapeWeights>()) shapes->playFaceAnimation("Angry", 1.5f, 1.5f);
}

}  // namespace gw
