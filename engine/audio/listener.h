// AudioListener: the ears of the scene, usually on the main camera. The first enabled one is heard.
#pragma once

#include "engine/core/component.h"

namespace eng {

class AudioListener : public Component {
 public:
  void onEnable() override;
  void onDisable() override;
};

}  // namespace eng
