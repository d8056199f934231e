// BloodSpray: droplets of a blood cough that burst forward from the mouth, fall and vanish.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/entity.h"
#include "engine/core/runtime.h"

namespace gw {

class BloodSpray : public eng::Component {
 public:
  float lifetime = 1.5f;  // seconds until the spray is gone
  float speed = 2.2f;     // metres per second of the burst

  void onStart() override;
  void onUpdate() override;

 private:
  struct Drop {
    eng::Ref<eng::Entity> entity;
    eng::Vec3 velocity;  // metres per second
  };
  std::vector<Drop> drops_;
};

// Builds a spray of droplets (the template of the blood cough).
eng::Entity* buildBloodSpray(eng::Runtime& rt);

}  // namespace gw
