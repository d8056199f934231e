// Mutant: deformations of face and body that drift to extreme shape weights, and the clown head
// that grows and rises out of a survivor stripped to its mask.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/shapes.h"
#include "engine/core/component.h"
#include "engine/core/entity.h"
#include "engine/core/routine.h"

namespace gw {

class Mutant : public eng::Component {
 public:
  // One deformation that may be drawn: a shape and the two weights it may drift to.
  struct Mutagen {
    std::string type;  // shape name on the customisation component
    int Min = 0;
    int Max = 0;
  };

  std::vector<Mutagen> mutagens;  // deformations not drawn yet
  int num = 0;                    // deformations a mutant gets
  eng::Ref<eng::ShapeWeights> custom;
  float animationDuration = 1;  // seconds a deformation takes
  std::string headup;           // shape driven by ClownHead
  eng::Ref<eng::Entity> ClownMask;
  bool upmask = false;  // the clown head is rising
  eng::Vec3 targetScale{3, 3, 3};
  float scaleDuration = 8;  // seconds the clown head grows

  // Draws num distinct mutagens and drifts each to its Min or Max weight.
  void Infect();
  // The head-up shape runs to -5000 over 10 s while the clown head grows and rises.
  void ClownHead();
  // Drifts shape type to targetWeight over animationDuration.
  void AnimateBlendShape(float targetWeight, std::string type);
  // The medical tool's touch; a mutant does not react to it.
  void Hit() {}

  eng::Routine BlendShapeCoroutine(float targetWeight, float duration, std::string type);
  eng::Routine UpMask();
  eng::Routine ScaleOverTime(eng::Vec3 target, float duration);

  void onUpdate() override;

 private:
  static constexpr float kRiseSpeed = 0.13f;  // units per second the clown head rises
};

}  // namespace gw
