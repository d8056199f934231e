// BiteSpawner: puts one bite mark on a character by casting a ray at it from a random direction.
#pragma once

#include "engine/core/component.h"
#include "engine/core/entity.h"
#include "engine/core/runtime.h"

namespace gw {

class BiteSpawner : public eng::Component {
 public:
  eng::Ref<eng::Entity> character;  // who gets the mark
  eng::TemplateFn objectToSpawn;    // the mark
  float radius = 5;                 // metres from the character the ray starts

  void onStart() override;

  // Name of the physics layer the ray sees.
  static constexpr const char* kCharacterLayer = "Character";
};

}  // namespace gw
