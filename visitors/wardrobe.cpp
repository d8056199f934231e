/*
 * Disables the renderers in one list, skipping empty references, and then calls the Human's check,
 * which has to come after the hiding to count correctly.
 */
#include "visitors/wardrobe.h"

#include "engine/core/entity.h"
#include "visitors/human.h"

namespace gw {

void Wardrobe::HideClothes() {
  hide(Cloth);
  checkSkins();
}

void Wardrobe::HideHeadStuff() {
  hide(Head);
  checkSkins();
}

void Wardrobe::hide(const std::vector<eng::Ref<SkinnedMesh>>& renderers) {
  for (const auto& r : renderers)
    if (r) r->setEnabled(false);
}

void Wardrobe::checkSkins() {
  if (Human* human = entity().getComponentInParent<Human>()) human->CheckSkins();
}

}  // namespace gw
