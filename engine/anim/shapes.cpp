#include "engine/anim/shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/anim/easing.h"
#include "engine/core/entity.h"

namespace eng {

float faceEnvelope(float t, float beats) {
  if (t <= 0 || t >= 1) return 0;
  // Quick rise, hold, gentle fall back to neutral.
  const float rise = ease(Ease::OutSine, t / 0.2f);
  const float fall = 1 - ease(Ease::InOutSine, (t - 0.7f) / 0.3f);
  const float hold = std::min(rise, fall);
  if (beats <= 0) return hold;
  return hold * std::abs(std::sin(std::numbers::pi_v<float> * beats * t));
}

int ShapeWeights::addShape(ShapeDef shape) {
  shapes_.push_back({std::move(shape)});
  dirty_ = true;
  return count() - 1;
}

void ShapeWeights::addFaceAnimation(FaceAnimationDef animation) {
  std::string name = animation.name;
  animations_[std::move(name)] = std::move(animation);
}

int ShapeWeights::indexOf(std::string_view name) const {
  for (size_t i = 0; i < shapes_.size(); ++i)
    if (shapes_[i].def.name == name) return static_cast<int>(i);
  return -1;
}

float ShapeWeights::weight(int index) const {
  return index >= 0 && index < count() ? shapes_[index].weight : 0.f;
}
float ShapeWeights::weight(std::string_view name) const { return weight(indexOf(name)); }

void ShapeWeights::setWeight(int index, float weight) {
  if (index < 0 || index >= count() || shapes_[index].weight == weight) return;
  shapes_[index].weight = weight;
  dirty_ = true;
}
void ShapeWeights::setWeight(std::string_view name, float weight) { setWeight(indexOf(name), weight); }

float ShapeWeights::faceWeight(int index) const {
  float sum = 0;
  const std::string& name = shapes_[index].def.name;
  for (const Playing& p : playing_)
    for (const FaceChannel& ch : p.channels)
      if (ch.shape == name) sum += ch.weight * p.power * faceEnvelope(p.elapsed / p.duration, ch.beats);
  return sum;
}

float ShapeWeights::shownWeight(std::string_view name) const {
  const int i = indexOf(name);
  return i < 0 ? 0.f : shapes_[i].weight + shapes_[i].pose + faceWeight(i);
}

void ShapeWeights::playFaceAnimation(std::string_view name, float seconds, float power) {
  Playing p;
  p.name = std::string(name);
  p.duration = std::max(seconds, 1e-3f);
  p.power = power;
  if (auto it = animations_.find(name); it != animations_.end())
    p.channels = it->second.channels;
  else if (indexOf(name) >= 0)
    p.channels = {{std::string(name), 100, 0}};
  else
    return;
  playing_.push_back(std::move(p));
  dirty_ = true;
}

void ShapeWeights::stopFaceAnimations() {
  if (playing_.empty()) return;
  playing_.clear();
  dirty_ = true;
}

bool ShapeWeights::playingFaceAnimation(std::string_view name) const {
  return std::any_of(playing_.begin(), playing_.end(), [&](const Playing& p) { return p.name == name; });
}

void ShapeWeights::setPoseWeight(std::string_view name, float weight) {
  const int i = indexOf(name);
  if (i < 0 || shapes_[i].pose == weight) return;
  shapes_[i].pose = weight;
  dirty_ = true;
}

void ShapeWeights::clearPoseWeights() {
  for (Shape& s : shapes_)
    if (s.pose != 0) {
      s.pose = 0;
      dirty_ = true;
    }
}

ShapeWeights::Rest* ShapeWeights::rest(const std::string& path) {
  auto it = rests_.find(path);
  if (it == rests_.end()) {
    Entity* part = entity().find(path);
    if (!part) part = entity().findDeep(path);
    if (!part) return nullptr;
    const Transform& t = part->transform();
    it = rests_.emplace(path, Rest{Ref<Entity>(part), t.localPosition(), t.localEulerAngles(), t.localScale()}).first;
  }
  return it->second.part ? &it->second : nullptr;
}

// Writes only the channels some shape moves, so poses keep the joints' other channels.
void ShapeWeights::apply() {
  struct Sum {
    Vec3 position{0}, euler{0}, scale{0};
    bool moves = false, turns = false, scales = false;
  };
  std::map<Rest*, Sum> sums;
  for (size_t i = 0; i < shapes_.size(); ++i) {
    const float w = (shapes_[i].weight + shapes_[i].pose + faceWeight(static_cast<int>(i))) / 100.f;
    for (const ShapeOffset& o : shapes_[i].def.offsets)
      if (Rest* r = rest(o.part)) {
        Sum& s = sums[r];  // parts with zero weight still get their rest pose back
        s.position += o.position * w;
        s.euler += o.euler * w;
        s.scale += o.scale * w;
        s.moves |= o.position != Vec3(0);
        s.turns |= o.euler != Vec3(0);
        s.scales |= o.scale != Vec3(0);
      }
  }
  for (auto& [r, s] : sums) {
    Transform& t = r->part->transform();
    if (s.moves) t.setLocalPosition(r->position + s.position);
    if (s.turns) t.setLocalEulerAngles(r->euler + s.euler);
    if (s.scales) t.setLocalScale(glm::max(r->scale * (Vec3(1) + s.scale), Vec3(0)));  // shrinks to nothing, never inverts
  }
}

void ShapeWeights::animate(float dt) {
  if (!playing_.empty()) {
    for (Playing& p : playing_) p.elapsed += dt;
    std::erase_if(playing_, [](const Playing& p) { return p.elapsed >= p.duration; });
    dirty_ = true;
  }
  if (!dirty_) return;
  dirty_ = false;
  apply();
}

}  // namespace eng
