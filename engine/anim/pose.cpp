#include "engine/anim/pose.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/anim/easing.h"
#include "engine/anim/humanoid.h"
#include "engine/core/entity.h"

namespace eng {

Vec3 evaluateMotion(const JointMotion& m, float t) {
  if (m.swing == Vec3(0)) return m.base;
  return m.base + m.swing * std::sin(2 * std::numbers::pi_v<float> * (m.cycles * t + m.phase));
}

float gestureEnvelope(float t) {
  return std::min(ease(Ease::InOutSine, t / 0.15f), 1 - ease(Ease::InOutSine, (t - 0.8f) / 0.2f));
}

PoseLibrary::PoseLibrary(Runtime&) { addHumanoidPoses(*this); }

const Pose* PoseLibrary::find(std::string_view name) const {
  auto it = poses_.find(name);
  return it == poses_.end() ? nullptr : &it->second;
}

std::vector<std::string> PoseLibrary::names() const {
  std::vector<std::string> out;
  for (const auto& [name, pose] : poses_) out.push_back(name);
  return out;
}

void PoseDriver::onCreate() {
  if (!animator) animator = entity().getComponent<Animator>();
  if (!shapes) shapes = entity().getComponent<ShapeWeights>();
}

PoseDriver::Joint* PoseDriver::joint(const std::string& name) {
  auto it = joints_.find(name);
  if (it == joints_.end()) {
    Entity* e = entity().name() == name ? &entity() : entity().findDeep(name);
    if (!e) return nullptr;
    it = joints_.emplace(name, Joint{Ref<Entity>(e), e->transform().localRotation(), e->transform().localPosition()}).first;
  }
  return it->second.entity ? &it->second : nullptr;
}

void PoseDriver::accumulate(const Sample& s, float weight, std::map<std::string, float, std::less<>>& face, float& bob) {
  if (!s.pose || weight <= 0) return;
  const float k = weight * (s.pose->gesture ? gestureEnvelope(s.t) : 1.f);
  for (const JointMotion& m : s.pose->joints)
    if (Joint* j = joint(m.joint)) j->euler += evaluateMotion(m, s.t) * k;
  for (const FaceChannel& f : s.pose->face) {
    const float beat = f.beats > 0 ? std::abs(std::sin(std::numbers::pi_v<float> * f.beats * s.t)) : 1.f;
    face[f.shape] += f.weight * beat * k;
  }
  if (s.pose->bob != 0) {
    const float c = std::cos(2 * std::numbers::pi_v<float> * s.pose->bobCycles * s.t);
    bob += s.pose->bob * 0.5f * (1 - c) * k;
  }
}

void PoseDriver::animate(float) {
  Animator* a = animator.get();
  if (!a || !a->isActiveAndEnabled()) return;  // a switched-off controller holds the pose
  const PoseLibrary& library = runtime().system<PoseLibrary>();
  auto sample = [&](const Animator::Playing& p) {
    Sample s;
    if (p.state) s = {library.find(p.state->pose), Animator::passFraction(*p.state, p.time)};
    return s;
  };
  const float w = a->blendWeight();
  for (auto& [name, j] : joints_) j.euler = Vec3(0);
  std::map<std::string, float, std::less<>> face;
  float bob = 0;
  accumulate(sample(a->current()), w, face, bob);
  if (w < 1) accumulate(sample(a->previous()), 1 - w, face, bob);

  for (auto& [name, j] : joints_)
    if (Entity* e = j.entity.get()) e->transform().setLocalRotation(j.rest * eulerToQuat(j.euler));
  if (Joint* root = joint(rootJoint)) root->entity->transform().setLocalPosition(root->restPosition + Vec3(0, bob, 0));

  if (ShapeWeights* sw = shapes.get()) {
    for (const std::string& name : faceShapes_)
      if (!face.count(name)) sw->setPoseWeight(name, 0);
    faceShapes_.clear();
    for (const auto& [name, weight] : face) {
      sw->setPoseWeight(name, weight);
      faceShapes_.push_back(name);
    }
  }
}

}  // namespace eng
