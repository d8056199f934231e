/*
 * Shows the prop's own parts, then looks for Insane on the topmost ancestor to hide what clashes;
 * without one, nothing is hidden.
 */
#include "visitors/stuff_manager.h"

#include "visitors/insane.h"

namespace gw {

void StuffManager::onStart() {
  for (auto& sub : SubObjectsEnable)
    if (sub) sub->setActive(true);
  eng::Entity* root = &entity();
  while (root->parent()) root = root->parent();
  Insane* insane = root->getComponent<Insane>();
  if (!insane) return;
  if (bucket || dog || knife) insane->HideHeadStuff();
  if (katana) insane->HideClothes();
}

}  // namespace gw
