/*
 * Hides the wounds still listed at start; Infect removes those it shows, so they stay visible
 * whichever runs first.
 */
#include "visitors/skin_decals.h"

#include "engine/core/random.h"
#include "visitors/draw.h"

namespace gw {

void SkinDecals::onStart() {
  for (auto& decal : BloodDecals)
    if (decal) decal->setActive(false);
}

void SkinDecals::Infect() {
  for (int i = 0; i < num; ++i)
    if (auto decal = takeRandom(BloodDecals, random()); decal) decal->setActive(true);
}

}  // namespace gw
