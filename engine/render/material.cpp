/*
 * Looks up named floats by string_view, building a key string only on first insertion, and
 * switches a material to transparent on request or when created with alpha below 1.
 */
#include "engine/render/material.h"

namespace eng {

float Material::getFloat(std::string_view name, float fallback) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? fallback : it->second;
}

void Material::setFloat(std::string_view name, float value) {
  auto it = floats_.find(name);
  if (it == floats_.end())
    floats_.emplace(std::string(name), value);
  else
    it->second = value;
}

bool Material::hasFloat(std::string_view name) const { return floats_.find(name) != floats_.end(); }

void Material::setTransparent(float alpha) {
  transparent = true;
  baseColor.a = alpha;
  // Raises lower queues only: 2000 becomes 3000, while a custom 3100 stays.
  if (renderQueue < kQueueTransparent) renderQueue = kQueueTransparent;
}

MaterialPtr makeMaterial(const Color& base, TexturePtr texture) {
  auto m = std::make_shared<Material>(base);
  m->texture = std::move(texture);
  if (base.a < 1) m->setTransparent(base.a);
  return m;
}

}  // namespace eng
