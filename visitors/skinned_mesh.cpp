/*
 * Turns a blend shape weight into scales of that shape's parts, remembering the weight and the
 * scales the parts had before.
 */
#include "visitors/skinned_mesh.h"

namespace gw {

float SkinnedMesh::GetBlendShapeWeight(int index) const {
  return index >= 0 && index < static_cast<int>(shaped_.size()) ? shaped_[index].weight : 0.f;
}

void SkinnedMesh::SetBlendShapeWeight(int index, float weight) {
  if (index < 0 || index >= static_cast<int>(blendShapes.size())) return;
  if (shaped_.size() < blendShapes.size()) shaped_.resize(blendShapes.size());
  const BlendShape& shape = blendShapes[index];
  Shaped& s = shaped_[index];
  // Rest scales are captured once, at the first weight set, so later weights start from them and
  // do not compound.
  if (s.rest.size() != shape.parts.size()) {
    s.rest.clear();
    for (const auto& part : shape.parts) s.rest.push_back(part ? part->transform().localScale() : eng::Vec3(1));
  }
  s.weight = weight;
  // A scale of -0.03 at weight 100 multiplies that axis by 0.97; weight 0 restores the rest size.
  for (size_t i = 0; i < shape.parts.size(); ++i)
    if (shape.parts[i])
      shape.parts[i]->transform().setLocalScale(s.rest[i] * (eng::Vec3(1) + shape.scale * (weight / 100.f)));
}

void SkinnedMesh::setRenderQueue(int queue) {
  for (auto& piece : pieces)
    if (piece)
      for (auto& m : piece->materials)
        if (m) m->renderQueue = queue;
}

}  // namespace gw
