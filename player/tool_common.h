// Small pieces every inspection tool shares: the hit ray along the view, the phone button's
// brightness, the goggles' travel between the hands and the eyes and the hold that raises them, and a
// random one-shot clip.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/clip.h"
#include "engine/audio/source.h"
#include "engine/core/entity.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace eng {
class Input;
}

namespace gw {

class Inventory;
class WeaponTool;

inline constexpr float kToolReach = 2;  // metres along the view that a hit test reaches

// The entity met by a ray from the main camera along its view, within reach, on the layers of mask;
// null on a miss or without a main camera or physics.
eng::Entity* entityInView(eng::Runtime& rt, uint32_t mask, float reach = kToolReach);

// Brightens (true) or dims the ButtonMobileLink on button, when there is one.
void lightButton(const eng::Ref<eng::Entity>& button, bool bright);

// Moves goggles' local position toward target by at most speed × dt metres; true once they are
// within 0.1 of it.
bool moveGoggles(eng::Entity& goggles, const eng::Vec3& target, float speed, float dt);

// Where a pair of goggles rests: in the hands, or at the eyes turned to headRotation (both relative to
// the tool, which follows the view).
struct GogglesPose {
  const eng::Vec3& head;
  const eng::Quat& headRotation;
  const eng::Vec3& hand;
};

// One frame of the goggles' travel at speed: raised (up) toward the eyes, else back to the hands.
// True when raised and at the eyes, where the view starts. Nothing moves without goggles.
bool stepGoggles(eng::Entity* goggles, bool up, const GogglesPose& pose, float speed, float dt);

// The left-button hold that raises goggles on the desktop: a press, when mayRaise, sets tohead and
// marks the inventory shooting; a release clears tohead and returns true, for the caller to switch
// its view off.
bool holdGoggles(const eng::Input& in, bool mayRaise, bool& tohead, Inventory* inv);

// A tool the inventory does not index (crowbar, medical tool, night vision) takes the place its
// entity has in today's display, which changes with the day's tools.
void followDisplay(const Inventory* inv, WeaponTool& tool, const eng::Entity& entity);

// Plays a random clip of clips once at full volume on source.
void playRandom(eng::AudioSource* source, const std::vector<eng::ClipHandle>& clips, eng::Random& random);

}  // namespace gw
