// SkinnedMesh: one body or clothing layer of a survivor drawn as primitive pieces that ride on the
// rig's joints. Switching the component off hides every piece. Blend shapes rescale chosen parts
// of the layer (skin tucked under the clothes, a buttoned collar, a drawn belt).
#pragma once

#include <vector>

#include "engine/core/entity.h"
#include "engine/core/math.h"
#include "visitors/piece_group.h"

namespace gw {

class SkinnedMesh : public PieceGroup {
 public:
  struct BlendShape {
    std::vector<eng::Ref<eng::Entity>> parts;  // parts it rescales (each in one shape of one layer)
    eng::Vec3 scale{0};                        // added to each part's scale factor at weight 100
  };
  std::vector<BlendShape> blendShapes;  // by index

  // Weight of blend shape index (0 when the index is unknown).
  float GetBlendShapeWeight(int index) const;
  // Sets blend shape index to weight and rescales its parts; unknown indices are ignored.
  void SetBlendShapeWeight(int index, float weight);
  // Render queue of every piece's materials.
  void setRenderQueue(int queue);

 private:
  struct Shaped {
    float weight = 0;
    std::vector<eng::Vec3> rest;  // part scales before the shape
  };
  std::vector<Shaped> shaped_;
};

}  // namespace gw
