/*
 * Gives an insane survivor its look and its fits of laughter. Infected draws what is hidden or
 * worn and schedules Impretions. The radio functions also serve DanceInfected: songs must be
 * requested before playRadio, which picks from the list it is given.
 */
#include "visitors/insane.h"

#include "engine/anim/shapes.h"
#include "engine/audio/audio_system.h"
#include "engine/core/random.h"
#include "visitors/draw.h"
#include "visitors/human.h"

namespace gw {

void askForRadioSongs(eng::Component& owner, std::vector<eng::ClipHandle>& songs) {
  // Leaving a filled list alone lets callers ask early and again later without duplicates.
  if (!songs.empty()) return;
  auto& audio = owner.runtime().system<eng::AudioSystem>();
  for (int i = 0; i < eng::SoundBank::variants("radio_tune"); ++i)
    if (auto clip = audio.clip("radio_tune", i)) songs.push_back(clip);
}

void playRadio(eng::Entity* radio, const std::vector<eng::ClipHandle>& songs, eng::Random& random) {
  if (!radio) return;
  radio->setActive(true);
  auto* source = radio->getComponent<eng::AudioSource>();
  const eng::ClipHandle* song = pickRandom(songs, random);
  // Without a source or a song the radio is still shown, but stays silent.
  if (!source || !song) return;
  source->clip = *song;
  source->play();
}

void Insane::onCreate() {
  bindOperation("Impretions", [this] { Impretions(); });
}

void Insane::Infected() {
  invokeRepeating("Impretions", 2.3f, 5.f);
  hide(Head);
  // Clothes and hat are separate draws: half lose the clothes, 70 % get a hat if there is one, so
  // about 35 % have both.
  if (random().value() < 0.5f) {
    hide(Cloth);
    undressed = true;
  }
  if (random().value() < 0.7f)
    if (const auto* hat = pickRandom(Hats, random()); hat && *hat) (*hat)->setActive(true);
  Human* human = entity().getComponentInParent<Human>();
  if (human && human->sickType == HumanSickType::Dance) {
    askForRadioSongs(*this, RadioMusic);
    playRadio(Radio.get(), RadioMusic, random());
  }
  checkSkins();
}

void Insane::Impretions() {
  if (auto* shapes = entity().getComponent<eng::ShapeWeights>()) shapes->playFaceAnimation("Surprise", 1.5f, 1.5f);
  if (const auto* laugh = pickRandom(Laught, random()); laugh && aus) aus->playOneShot(*laugh);
}

void Insane::WearScaryMask() {
  if (ScaryMask) ScaryMask->setActive(true);
}

}  // namespace gw
