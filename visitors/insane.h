// Insane: fits of laughter with a surprised face, head items off, sometimes a hat, sometimes
// undressed, and a radio when the survivor also dances.
#pragma once

#include <vector>

#include "engine/audio/clip.h"
#include "engine/audio/source.h"
#include "engine/core/entity.h"
#include "visitors/wardrobe.h"

namespace gw {

class Insane : public Wardrobe {
 public:
  eng::Ref<eng::AudioSource> aus;           // laughs
  std::vector<eng::ClipHandle> Laught;      // laughs, one drawn per fit
  std::vector<eng::ClipHandle> RadioMusic;  // songs for the radio (asked for by dancers only)
  std::vector<eng::Ref<eng::Entity>> Hats;  // hidden by default; at most one is worn
  eng::Ref<eng::Entity> Radio;              // carries an audio source; hidden by default
  eng::Ref<eng::Entity> ScaryMask;          // hidden by default
  bool undressed = false;                   // the clothes came off

  // The infection shows: laughing fits from 2.3 s on, every 5 s, and the outfit changes.
  void Infected();
  // One fit: a surprised face and a laugh.
  void Impretions();
  // Puts the scary mask on.
  void WearScaryMask();

  void onCreate() override;
};

// Fills songs with the radio's tunes when it is empty. Only dancers ask for them (when pooled, or at
// the latest when their sickness shows), so the long tunes are made and held only on days with a
// dancer, well before the music starts.
void askForRadioSongs(eng::Component& owner, std::vector<eng::ClipHandle>& songs);

// Shows radio, gives its source a random song and plays it (nothing without a radio or songs).
void playRadio(eng::Entity* radio, const std::vector<eng::ClipHandle>& songs, eng::Random& random);

}  // namespace gw
