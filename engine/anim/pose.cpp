/*
 * Turns an Animator's current and previous states into joint rotations, a root bob and face
 * weights. PoseDriver resolves each state to a pose and each pose to joint and shape indices,
 * caching both until the library's version or the animator changes. Each frame it clears its sums,
 * accumulates both poses by blend weight, then writes joints, root and face. Joint offsets apply
 * to the rotation found when the joint was first looked up.
 */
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
  // Base 10, swing 20, one cycle and no phase give 30 at t = 0.25 and -10 at t = 0.75.
  return m.base + m.swing * std::sin(2 * std::numbers::pi_v<float> * (m.cycles * t + m.phase));
}

float gestureEnvelope(float t) {
  // The smaller of rise and fall wins: 0.5 at t = 0.075, full from 0.15 to 0.8, and 0.5 again at
  // 0.9.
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

int PoseDriver::joint(const std::string& name) {
  if (auto it = jointIndex_.find(name); it != jointIndex_.end()) return it->second;
  Entity* e = entity().name() == name ? &entity() : entity().findDeep(name);
  int index = -1;
  if (e) {
    index = static_cast<int>(joints_.size());
    // Whatever rotation and position the joint has now becomes its rest, so the first lookup must
    // come before anything else has moved it.
    joints_.push_back({Ref<Entity>(e), e->transform().localRotation(), e->transform().localPosition()});
  }
  // Misses are stored as -1 too, so a joint added to the figure later under that name is not
  // picked up.
  jointIndex_.emplace(name, index);
  return index;
}

const Pose* PoseDriver::poseOf(const AnimState& state, const PoseLibrary& library) {
  auto it = poseOf_.find(&state);
  if (it == poseOf_.end()) it = poseOf_.emplace(&state, library.find(state.pose)).first;
  return it->second;
}

const PoseDriver::Bound& PoseDriver::bind(const Pose& pose) {
  auto it = bound_.find(&pose);
  if (it != bound_.end()) return it->second;
  Bound b;
  // Missing joints keep their -1 slot, so index i means the same entry here and in pose.joints.
  for (const JointMotion& m : pose.joints) b.joints.push_back(joint(m.joint));
  for (const FaceChannel& f : pose.face) b.shapes.push_back(shapes ? shapes->indexOf(f.shape) : -1);
  return bound_.emplace(&pose, std::move(b)).first->second;
}

void PoseDriver::accumulate(const Sample& s, float weight, float& bob) {
  if (!s.pose || weight <= 0) return;
  const Bound& b = bind(*s.pose);
  const float k = weight * (s.pose->gesture ? gestureEnvelope(s.t) : 1.f);
  for (size_t i = 0; i < b.joints.size(); ++i)
    if (b.joints[i] >= 0) joints_[b.joints[i]].euler += evaluateMotion(s.pose->joints[i], s.t) * k;
  for (size_t i = 0; i < b.shapes.size(); ++i) {
    const FaceChannel& f = s.pose->face[i];
    const float beat = f.beats > 0 ? std::abs(std::sin(std::numbers::pi_v<float> * f.beats * s.t)) : 1.f;
    if (b.shapes[i] >= 0 && b.shapes[i] < static_cast<int>(face_.size())) face_[b.shapes[i]] += f.weight * beat * k;
  }
  if (s.pose->bob != 0) {
    // Moves between 0 and bob, starting at 0: a bob of 0.04 with 2 cycles peaks at t = 0.25.
    const float c = std::cos(2 * std::numbers::pi_v<float> * s.pose->bobCycles * s.t);
    bob += s.pose->bob * 0.5f * (1 - c) * k;
  }
}

void PoseDriver::applyFace() {
  ShapeWeights* sw = shapes.get();
  if (!sw) return;
  faceLast_.resize(face_.size(), 0);
  // A shape that just fell to 0 gets one last write, which clears its old weight; after that it is
  // left alone.
  for (size_t i = 0; i < face_.size(); ++i)
    if (face_[i] != 0 || faceLast_[i] != 0) sw->setPoseWeight(static_cast<int>(i), face_[i]);
  faceLast_ = face_;
}

void PoseDriver::animate(float) {
  Animator* a = animator.get();
  if (!a || !a->isActiveAndEnabled()) return;  // a switched-off controller holds the pose
  const PoseLibrary& library = runtime().system<PoseLibrary>();
  if (library.version() != libraryVersion_ || a != lastAnimator_) {
    lastAnimator_ = a;
    bound_.clear();  // poses were replaced: their addresses may be reused
    poseOf_.clear();
    libraryVersion_ = library.version();
  }
  auto sample = [&](const Animator::Playing& p) {
    Sample s;
    if (p.state) s = {poseOf(*p.state, library), Animator::passFraction(*p.state, p.time)};
    return s;
  };
  const float w = a->blendWeight();
  // Joints that neither pose touches stay at zero and so return to rest.
  for (Joint& j : joints_) j.euler = Vec3(0);
  face_.assign(shapes ? static_cast<size_t>(shapes->count()) : 0, 0.f);
  float bob = 0;
  accumulate(sample(a->current()), w, bob);
  // The two weights add up to 1, so a cross-fade between equal poses does not change their
  // strength.
  if (w < 1) accumulate(sample(a->previous()), 1 - w, bob);

  for (Joint& j : joints_) {
    Entity* e = j.entity.get();
    if (!e) continue;
    const Quat q = j.euler == Vec3(0) ? j.rest : j.rest * eulerToQuat(j.euler);
    // Checks the live rotation as well, because a later step such as an IK constraint may have
    // turned the joint since the last write.
    if (j.written && q == j.wrote && e->transform().localRotation() == q) continue;  // unchanged
    e->transform().setLocalRotation(q);
    j.wrote = q;
    j.written = true;
  }
  if (root_ == -2) root_ = joint(rootJoint);
  if (root_ >= 0)
    if (Entity* e = joints_[root_].entity.get()) {
      const Vec3 p = joints_[root_].restPosition + Vec3(0, bob, 0);
      if (e->transform().localPosition() != p) e->transform().setLocalPosition(p);
    }
  applyFace();
}

}  // namespace eng
