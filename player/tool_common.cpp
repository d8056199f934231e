/*
 * Gives the tools their shared per-frame steps as free functions that keep no state: callers pass
 * in the flags, poses and speeds, and hold the results. Goggles pass through two of them, the
 * mouse hold that sets or clears the raised flag and the step that moves the model by that flag.
 * Absent buttons, goggles, inventory or sound sources simply end the call.
 */
#include "player/tool_common.h"

#include "engine/core/input.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "player/inventory.h"
#include "player/tool_links.h"
#include "player/weapon_tool.h"

namespace gw {

eng::Entity* entityInView(eng::Runtime& rt, uint32_t mask, float reach) {
  eng::Camera* cam = eng::Camera::main(rt);
  auto* physics = rt.findSystem<eng::PhysicsWorld>();
  if (!cam || !physics) return nullptr;
  const eng::Transform& eye = cam->transform();
  eng::QueryFilter filter;
  filter.layerMask = mask;
  const auto hit = physics->raycast(eye.position(), eye.forward(), reach, filter);
  return hit ? hit->entity : nullptr;
}

void lightButton(const eng::Ref<eng::Entity>& button, bool bright) {
  if (!button) return;
  auto* b = button->getComponent<ButtonMobileLink>();
  if (!b) return;
  if (bright)
    b->Activate();
  else
    b->Diactivate();
}

bool moveGoggles(eng::Entity& goggles, const eng::Vec3& target, float speed, float dt) {
  eng::Transform& t = goggles.transform();
  t.setLocalPosition(eng::moveTowards(t.localPosition(), target, speed * dt));
  // Arrival is reported early: from 0.29 away at speed 2 and dt 0.02, each call covers 0.04 and
  // the fifth, at 0.09, returns true. Later calls still close the gap.
  return glm::distance(t.localPosition(), target) < 0.1f;
}

bool stepGoggles(eng::Entity* goggles, bool up, const GogglesPose& pose, float speed, float dt) {
  if (!goggles) return false;
  if (!up) {
    moveGoggles(*goggles, pose.hand, speed, dt);
    return false;
  }
  const bool atEyes = moveGoggles(*goggles, pose.head, speed, dt);
  // The turn is set whole on the first raised frame; only the position travels gradually.
  goggles->transform().setLocalRotation(pose.headRotation);
  return atEyes;
}

bool holdGoggles(const eng::Input& in, bool mayRaise, bool& tohead, Inventory* inv) {
  if (in.mouseButtonDown(eng::MouseButton::Left) && mayRaise) {
    tohead = true;
    if (inv) inv->Shooting = true;
  }
  // Tested without mayRaise, so a release lowers the goggles even when raising is barred. A press
  // and release in one frame ends lowered.
  if (!in.mouseButtonUp(eng::MouseButton::Left)) return false;
  tohead = false;
  return true;
}

void followDisplay(const Inventory* inv, WeaponTool& tool, const eng::Entity& entity) {
  if (!inv) return;
  // A negative index means the entity is not on display, and the tool keeps its previous
  // WeaponIndex.
  if (const int index = inv->displayIndex(entity); index >= 0) tool.WeaponIndex = index;
}

void playRandom(eng::AudioSource* source, const std::vector<eng::ClipHandle>& clips, eng::Random& random) {
  if (!source || clips.empty()) return;
  source->playOneShot(clips[static_cast<size_t>(random.range(0, static_cast<int>(clips.size())))], 1);
}

}  // namespace gw
