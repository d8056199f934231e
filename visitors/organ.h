// Organ: the survivor's organ set, seen only through the X-ray. Infected organs wear the infected
// material; the others are given the normal one when the set is first shown.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/entity.h"
#include "engine/render/material.h"

namespace gw {

class Organ : public eng::Component {
 public:
  eng::MaterialPtr NormalMaterial;
  eng::MaterialPtr InfectedMaterial;
  int num = 0;                                   // organs an infected survivor has
  std::vector<eng::Ref<eng::Entity>> AllOrgans;  // organs not infected (yet), each with a renderer

  // Gives num distinct organs, drawn at random, the infected material.
  void Infect();

  void onStart() override;
};

}  // namespace gw
