// SkinDecals: bite wounds. The template carries every possible wound; an infected survivor shows a
// few distinct ones and the rest stay hidden.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/entity.h"

namespace gw {

class SkinDecals : public eng::Component {
 public:
  std::vector<eng::Ref<eng::Entity>> BloodDecals;  // wounds not shown (yet)
  int num = 0;                                     // wounds an infected survivor shows

  // Shows num distinct wounds drawn at random; they leave the list so they are never hidden again.
  void Infect();

  void onStart() override;
};

}  // namespace gw
