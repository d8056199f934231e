// DanceInfected: the dance fever. A dancing survivor with it gets radio music once its greeting is
// over, and an angry face every 1.5 s; without the dance symptom the fever shows nothing.
#pragma once

#include <vector>

#include "engine/audio/clip.h"
#include "engine/core/entity.h"
#include "engine/core/routine.h"
#include "visitors/wardrobe.h"

namespace gw {

class DanceInfected : public Wardrobe {
 public:
  std::vector<eng::ClipHandle> RadioMusic;  // songs for the radio (asked for by dancers only)
  eng::Ref<eng::Entity> Radio;              // carries an audio source; hidden by default

  // The fever shows (only with the dance symptom): music after the greeting, angry faces.
  void Infected();
  // One angry face.
  void Impretions();
  // Waits for the greeting to end, then starts the music and the faces.
  eng::Routine WaitMusic();

  void onCreate() override;
};

}  // namespace gw
