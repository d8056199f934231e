// StuffManager: a carried prop that brings parts of its own and takes off what it would clash with
// (a bucket or a knife through the head leaves no room for a cap; a katana outfit replaces clothes).
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/entity.h"

namespace gw {

class StuffManager : public eng::Component {
 public:
  bool knife = false;
  bool katana = false;
  bool bucket = false;
  bool dog = false;
  std::vector<eng::Ref<eng::Entity>> SubObjectsEnable;  // shown with the prop

  void onStart() override;
};

}  // namespace gw
