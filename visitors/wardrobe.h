// Wardrobe: the clothes and head items a survivor's behaviour component can take off. Insane and
// DanceInfected both undress their survivor the same way; this is that shared part.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "visitors/skinned_mesh.h"

namespace gw {

class Wardrobe : public eng::Component {
 public:
  std::vector<eng::Ref<SkinnedMesh>> Head;   // head items (hair, caps, glasses)
  std::vector<eng::Ref<SkinnedMesh>> Cloth;  // clothes

  // Switches off every clothing renderer, then lets the survivor recount its visible renderers.
  void HideClothes();
  // Switches off every head item, then lets the survivor recount its visible renderers.
  void HideHeadStuff();

 protected:
  static void hide(const std::vector<eng::Ref<SkinnedMesh>>& renderers);
  // Human::CheckSkins on the survivor this component belongs to, when there is one.
  void checkSkins();
};

}  // namespace gw
