// A character's look: random appearance (skin tone, hair, clothes, body shapes) and skin tint.
#pragma once

#include "engine/core/component.h"
#include "engine/core/fwd.h"
#include "engine/core/math.h"

namespace eng {

class CharacterLook : public Component {
 public:
  // Picks skin tone, hair and clothes colours and body shape weights from the runtime's generator.
  void randomize();
  // Colours every skin part with c.
  void setSkinTint(const Color& c);
  const Color& skinColor() const { return skin_; }
  // Colours every part with the role.
  void setRoleColor(const std::string& role, const Color& c);

 private:
  Color skin_ = Color::rgb(224, 172, 138);
};

}  // namespace eng
