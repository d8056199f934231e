/*
 * Bends a three-joint limb so its end meets a target, and runs such limbs in layer order.
 * solveTwoBoneIK sets the middle angle from the bone lengths, aims the limb, then rolls it toward
 * the hint, each step rereading positions the one before changed. TwoBoneIKConstraint wraps it
 * with stored rotations so that partial weights start from the animated pose. RigBuilder gathers
 * constraints in build and solves them in animate, so nothing runs before a build.
 */
#include "engine/anim/ik.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Compared with lengths and also with squared lengths, where it stands for a length of 1e-3.
constexpr float kEpsilon = 1e-6f;

// Interior angle (radians) opposite side a of a triangle with sides a, b, c.
float triangleAngle(float a, float b, float c) {
  // Law of cosines: sides 5, 3, 4 give cosine 0, a right angle. Sides b and c must not be zero.
  const float cosine = (b * b + c * c - a * a) / (2 * b * c);
  return std::acos(std::clamp(cosine, -1.f, 1.f));
}

// Shortest rotation turning direction from onto direction to.
Quat fromTo(const Vec3& from, const Vec3& to) {
  const float lf = glm::length(from), lt = glm::length(to);
  if (lf < kEpsilon || lt < kEpsilon) return Quat(1, 0, 0, 0);
  const Vec3 f = from / lf, t = to / lt;
  const float d = glm::dot(f, t);
  if (d > 1 - 1e-6f) return Quat(1, 0, 0, 0);
  if (d < -1 + 1e-6f) {
    // Opposite directions have no usable cross product, so take a half turn about a perpendicular
    // axis; kUp steps in when f runs along kRight.
    Vec3 axis = glm::cross(f, kRight);
    if (glm::dot(axis, axis) < kEpsilon) axis = glm::cross(f, kUp);
    return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
  }
  const Vec3 axis = glm::cross(f, t);
  // Normalizing yields the half angle: at 90 degrees d is 0 and (1, axis) becomes about (0.707,
  // 0.707 axis).
  return glm::normalize(Quat(1 + d, axis.x, axis.y, axis.z));
}

}  // namespace

void solveTwoBoneIK(Transform& root, Transform& mid, Transform& tip, const Vec3& target, const Vec3* hint,
                    const Quat* tipRotation) {
  const Vec3 a = root.position(), b = mid.position(), c = tip.position();
  const Vec3 ab = b - a, bc = c - b, at = target - a;
  const float abLen = glm::length(ab), bcLen = glm::length(bc);
  if (abLen < kEpsilon || bcLen < kEpsilon) return;
  // Keeps the triangle solvable and just short of straight: bones of 0.3 and 0.25 allow 0.0501 to
  // 0.5499.
  const float reach = std::clamp(glm::length(at), std::abs(abLen - bcLen) + 1e-4f, abLen + bcLen - 1e-4f);
  const float bendNow = triangleAngle(glm::length(c - a), abLen, bcLen);
  const float bendWanted = triangleAngle(reach, abLen, bcLen);

  // Bend in the plane the pose already has; a straight limb takes its plane from the hint or target.
  Vec3 axis = glm::cross(ab, bc);
  if (glm::dot(axis, axis) < kEpsilon && hint) axis = glm::cross(*hint - a, bc);
  if (glm::dot(axis, axis) < kEpsilon) axis = glm::cross(at, bc);
  if (glm::dot(axis, axis) < kEpsilon) axis = kUp;
  axis = glm::normalize(axis);
  // A positive turn about ab x bc closes the joint: going from 150 to 90 degrees turns bc by 60.
  mid.setRotation(glm::angleAxis(bendNow - bendWanted, axis) * mid.rotation());

  // The bend has already set the tip's distance from the root, so only the direction is left to
  // correct.
  root.setRotation(fromTo(tip.position() - a, at) * root.rotation());

  if (hint) {
    const Vec3 ac = tip.position() - a;
    const float acLen = glm::length(ac);
    if (acLen > kEpsilon) {
      const Vec3 n = ac / acLen;
      const Vec3 toMid = mid.position() - a;
      const Vec3 toHint = *hint - a;
      const Vec3 midProj = toMid - n * glm::dot(toMid, n);
      const Vec3 hintProj = toHint - n * glm::dot(toHint, n);
      // A nearly straight limb has no clear side, so its tiny offset must not decide the roll.
      if (glm::length(midProj) > 1e-3f * (abLen + bcLen) && glm::length(hintProj) > kEpsilon)
        root.setRotation(fromTo(midProj, hintProj) * root.rotation());
    }
  }
  // Comes last because turning root and mid carries the tip along.
  if (tipRotation) tip.setRotation(*tipRotation);
}

void TwoBoneIKConstraint::solve(float rigWeight) {
  Entity* r = root.get();
  Entity* m = mid.get();
  Entity* t = tip.get();
  Entity* goal = target.get();
  if (!r || !m || !t || !goal) return;
  std::array<Transform*, 3> bones{&r->transform(), &m->transform(), &t->transform()};
  for (size_t i = 0; i < 3; ++i) {
    // Without this restore, a half weight toward 40 degrees would creep from 20 to 30 to 35 over
    // the frames.
    const Quat now = bones[i]->localRotation();
    if (!solved_ || now != written_[i]) source_[i] = now;  // the animation wrote a fresh pose
    bones[i]->setLocalRotation(source_[i]);
  }
  const float w = std::clamp(weight * rigWeight, 0.f, 1.f);
  if (w > 0) {
    const Vec3 goalPos =
        glm::mix(bones[2]->position(), goal->transform().position(), std::clamp(targetPositionWeight, 0.f, 1.f));
    const Quat goalRot =
        glm::slerp(bones[2]->rotation(), goal->transform().rotation(), std::clamp(targetRotationWeight, 0.f, 1.f));
    Entity* h = hint.get();
    const Vec3 hintPos = h ? h->transform().position() : Vec3(0);
    solveTwoBoneIK(*bones[0], *bones[1], *bones[2], goalPos, h ? &hintPos : nullptr, &goalRot);
  }
  for (size_t i = 0; i < 3; ++i) {
    const Quat blended = w >= 1 ? bones[i]->localRotation() : glm::slerp(source_[i], bones[i]->localRotation(), w);
    bones[i]->setLocalRotation(blended);
    // Read back so that the next comparison sees what the transform itself returns.
    written_[i] = bones[i]->localRotation();
  }
  solved_ = true;
}

std::vector<TwoBoneIKConstraint*> Rig::constraints() const {
  return entity().getComponentsInChildren<TwoBoneIKConstraint>(true);
}

void RigBuilder::clear() {
  layers_.clear();
  built_.clear();
}

void RigBuilder::addLayer(Rig& rig, bool active) { layers_.push_back({Ref<Rig>(&rig), active}); }

void RigBuilder::setLayerActive(size_t index, bool active) {
  if (index < layers_.size()) layers_[index].active = active;
}

void RigBuilder::build() {
  built_.clear();
  for (const Layer& layer : layers_) {
    Rig* rig = layer.rig.get();
    if (!layer.active || !rig) continue;
    Built b{Ref<Rig>(rig), {}};
    for (TwoBoneIKConstraint* c : rig->constraints()) b.constraints.emplace_back(c);
    built_.push_back(std::move(b));
  }
}

void RigBuilder::animate(float) {
  for (const Built& b : built_) {
    const Rig* rig = b.rig.get();
    if (!rig || !rig->isActiveAndEnabled()) continue;
    // Weights are read on each run, so changing one needs no new build.
    for (const auto& ref : b.constraints)
      if (TwoBoneIKConstraint* c = ref.get(); c && c->isActiveAndEnabled()) c->solve(rig->weight);
  }
}

}  // namespace eng
