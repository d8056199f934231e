/*
 * Recolours a figure's parts by role and gives it a random appearance. randomize draws from fixed
 * palettes and passes each colour through setRoleColor, which searches the entity's parts on every
 * call, so parts added later keep their own colour until the next call. Body shapes are set too
 * when the entity has ShapeWeights.
 */
#include "engine/anim/look.h"

#include <array>

#include "engine/anim/rig_part.h"
#include "engine/anim/shapes.h"
#include "engine/core/entity.h"
#include "engine/core/random.h"

namespace eng {

namespace {

template <size_t N>
const Color& pick(Random& r, const std::array<Color, N>& colors) {
  // Relies on the integer range leaving out its upper bound, since N is one past the last index.
  return colors[static_cast<size_t>(r.range(0, static_cast<int>(N)))];
}

const std::array<Color, 5> kSkins = {Color::rgb(241, 194, 160), Color::rgb(224, 172, 138), Color::rgb(198, 134, 94),
                                     Color::rgb(141, 85, 54), Color::rgb(96, 60, 40)};
const std::array<Color, 5> kHair = {Color::rgb(40, 28, 20), Color::rgb(90, 60, 30), Color::rgb(200, 160, 90),
                                    Color::rgb(130, 40, 20), Color::rgb(150, 150, 150)};
const std::array<Color, 7> kShirts = {Color::rgb(150, 40, 35),  Color::rgb(50, 80, 140),   Color::rgb(70, 110, 60),
                                      Color::rgb(200, 170, 60), Color::rgb(120, 120, 125), Color::rgb(210, 110, 40),
                                      Color::rgb(90, 50, 110)};
const std::array<Color, 4> kPants = {Color::rgb(40, 50, 80), Color::rgb(60, 55, 45), Color::rgb(30, 30, 32),
                                     Color::rgb(95, 85, 60)};

}  // namespace

void CharacterLook::setRoleColor(const std::string& role, const Color& c) {
  for (RigPart* p : entity().getComponentsInChildren<RigPart>(true))
    if (p->role == role) p->setColor(c);
}

void CharacterLook::setSkinTint(const Color& c) {
  // Stored even if no part has the skin role, so skinColor reports the last tint asked for.
  skin_ = c;
  setRoleColor("skin", c);
}

void CharacterLook::randomize() {
  Random& r = random();
  setSkinTint(pick(r, kSkins));
  setRoleColor("hair", pick(r, kHair));
  setRoleColor("shirt", pick(r, kShirts));
  setRoleColor("pants", pick(r, kPants));
  if (ShapeWeights* s = entity().getComponent<ShapeWeights>()) {
    // A figure gets Heavy or Thin, not both; the other is set to 0 so that a repeated call leaves
    // no remnant of the earlier body.
    const bool heavy = r.value() < 0.5f;
    s->setWeight("Heavy", heavy ? r.range(0.f, 80.f) : 0.f);
    s->setWeight("Thin", heavy ? 0.f : r.range(0.f, 60.f));
    s->setWeight("BigHead", r.range(0.f, 40.f));
    s->setWeight("NoseLong", r.range(0.f, 100.f));
    s->setWeight("BrowLow", r.range(0.f, 60.f));
  }
}

}  // namespace eng
