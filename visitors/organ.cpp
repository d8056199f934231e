/*
 * Swaps materials on the organs; Infect takes each drawn organ out of AllOrgans, so an onStart
 * that runs later repaints only the healthy ones.
 */
#include "visitors/organ.h"

#include "engine/render/mesh_renderer.h"
#include "visitors/draw.h"

namespace gw {

namespace {

void setMaterial(const eng::Ref<eng::Entity>& organ, const eng::MaterialPtr& material) {
  if (!organ) return;
  if (auto* r = organ->getComponent<eng::MeshRenderer>()) r->setMaterial(material);
}

}  // namespace

void Organ::onStart() {
  for (auto& organ : AllOrgans) setMaterial(organ, NormalMaterial);
}

void Organ::Infect() {
  for (int i = 0; i < num; ++i) setMaterial(takeRandom(AllOrgans, random()), InfectedMaterial);
}

}  // namespace gw
