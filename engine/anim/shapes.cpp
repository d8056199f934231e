/*
 * Deforms a figure by offsetting its parts' position, rotation and scale from their rest values.
 * Each shape's strength is the sum of its set weight, its pose weight and the face animations now
 * playing, in percent. Setters just mark the state dirty; animate advances the face animations and
 * calls apply if something changed. apply first resolves part names to rest entries, then sums the
 * offsets of all shapes per part and writes the results.
 */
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
  // Starts at t = 0.7 and is halfway down at 0.85.
  const float fall = 1 - ease(Ease::InOutSine, (t - 0.7f) / 0.3f);
  const float hold = std::min(rise, fall);
  if (beats <= 0) return hold;
  // Gives one pulse per beat: with 2 beats the peaks of the sine lie at t = 0.25 and 0.75.
  return hold * std::abs(std::sin(std::numbers::pi_v<float> * beats * t));
}

int ShapeWeights::addShape(ShapeDef shape) {
  shapes_.emplace_back().def = std::move(shape);
  dirty_ = true;
  return count() - 1;
}

void ShapeWeights::addFaceAnimation(FaceAnimationDef animation) {
  // Copied first, because the move below empties the animation the key would be read from.
  std::string name = animation.name;
  animations_[std::move(name)] = std::move(animation);
}

int ShapeWeights::indexOf(std::string_view name) const {
  for (size_t i = 0; i < shapes_.size(); ++i)
    if (shapes_[i].def.name == name) return static_cast<int>(i);
  return -1;
}

float ShapeWeights::weight(int index) const { return index >= 0 && index < count() ? shapes_[index].weight : 0.f; }
float ShapeWeights::weight(std::string_view name) const { return weight(indexOf(name)); }

void ShapeWeights::setWeight(int index, float weight) {
  // An equal weight leaves the state clean, so setting the same value each frame costs no apply.
  if (index < 0 || index >= count() || shapes_[index].weight == weight) return;
  shapes_[index].weight = weight;
  dirty_ = true;
}
void ShapeWeights::setWeight(std::string_view name, float weight) { setWeight(indexOf(name), weight); }

float ShapeWeights::faceWeight(int index) const {
  float sum = 0;
  for (const Playing& p : playing_)
    for (size_t k = 0; k < p.channels.size(); ++k)
      if (p.shapes[k] == index)
        sum += p.channels[k].weight * p.power * faceEnvelope(p.elapsed / p.duration, p.channels[k].beats);
  return sum;
}

float ShapeWeights::shownWeight(std::string_view name) const {
  const int i = indexOf(name);
  return i < 0 ? 0.f : shapes_[i].weight + shapes_[i].pose + faceWeight(i);
}

void ShapeWeights::playFaceAnimation(std::string_view name, float seconds, float power) {
  Playing p;
  p.name = std::string(name);
  // The floor keeps elapsed / duration from dividing by zero.
  p.duration = std::max(seconds, 1e-3f);
  p.power = power;
  // A registered animation takes precedence over a shape of the same name; a bare shape plays at
  // weight 100 without pulsing.
  if (auto it = animations_.find(name); it != animations_.end())
    p.channels = it->second.channels;
  else if (indexOf(name) >= 0)
    p.channels = {{std::string(name), 100, 0}};
  else
    return;
  // One index per channel, -1 for unknown shapes, fixed at the start: a shape added during
  // playback is not picked up.
  for (const FaceChannel& ch : p.channels) p.shapes.push_back(indexOf(ch.shape));
  // Playing a name again does not replace the running one; their weights add up.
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

void ShapeWeights::setPoseWeight(int index, float weight) {
  if (index < 0 || index >= count() || shapes_[index].pose == weight) return;
  shapes_[index].pose = weight;
  dirty_ = true;
}
void ShapeWeights::setPoseWeight(std::string_view name, float weight) { setPoseWeight(indexOf(name), weight); }

void ShapeWeights::clearPoseWeights() {
  for (Shape& s : shapes_)
    if (s.pose != 0) {
      s.pose = 0;
      dirty_ = true;
    }
}

int ShapeWeights::rest(const std::string& path) {
  if (auto it = restIndex_.find(path); it != restIndex_.end()) return it->second;
  // Tries the path first, then a search by name through all descendants.
  Entity* part = entity().find(path);
  if (!part) part = entity().findDeep(path);
  int index = -1;
  if (part) {
    const Transform& t = part->transform();
    index = static_cast<int>(rests_.size());
    Rest r;
    r.part = part;
    // Read once, before any shape has written to the part; later changes made elsewhere do not
    // move this rest.
    r.position = t.localPosition();
    r.euler = t.localEulerAngles();
    r.scale = t.localScale();
    rests_.push_back(r);
  }
  restIndex_.emplace(path, index);
  return index;
}

void ShapeWeights::resolve(Shape& s) {
  s.rests.clear();
  for (const ShapeOffset& o : s.def.offsets) {
    const int i = rest(o.part);
    // Pushed even when -1, so that rests[k] stays paired with offsets[k].
    s.rests.push_back(i);
    if (i < 0) continue;
    // Flags gather over all shapes and stay set, so a channel is still written back to rest when
    // its weights drop to 0.
    rests_[i].moves |= o.position != Vec3(0);
    rests_[i].turns |= o.euler != Vec3(0);
    rests_[i].scales |= o.scale != Vec3(0);
  }
  s.resolved = true;
}

// Writes only the channels some shape moves, so poses keep the joints' other channels, and only
// parts whose values changed.
void ShapeWeights::apply() {
  // Must finish before sums_ is sized, since resolving can add entries to rests_.
  for (Shape& s : shapes_)
    if (!s.resolved) resolve(s);
  face_.assign(shapes_.size(), 0);
  for (const Playing& p : playing_)
    for (size_t k = 0; k < p.channels.size(); ++k)
      if (p.shapes[k] >= 0)
        face_[p.shapes[k]] +=
            p.channels[k].weight * p.power * faceEnvelope(p.elapsed / p.duration, p.channels[k].beats);
  sums_.assign(rests_.size(), Sum{});
  for (size_t i = 0; i < shapes_.size(); ++i) {
    // Weights of 60 set and 20 from the pose give 0.8, so a position offset of 0.1 moves the part
    // by 0.08.
    const float w = (shapes_[i].weight + shapes_[i].pose + face_[i]) / 100.f;
    if (w == 0) continue;
    const auto& offsets = shapes_[i].def.offsets;
    for (size_t k = 0; k < offsets.size(); ++k)
      if (const int r = shapes_[i].rests[k]; r >= 0) {
        sums_[r].position += offsets[k].position * w;
        sums_[r].euler += offsets[k].euler * w;
        sums_[r].scale += offsets[k].scale * w;
      }
  }
  for (size_t i = 0; i < rests_.size(); ++i) {
    Rest& r = rests_[i];
    Entity* part = r.part.get();
    if (!part) continue;
    Transform& t = part->transform();
    const Vec3 p = r.position + sums_[i].position;
    const Vec3 e = r.euler + sums_[i].euler;
    // Scale offsets are relative to rest: rest 2 with an offset of 0.5 at w = 0.8 gives 2.8.
    const Vec3 s = glm::max(r.scale * (Vec3(1) + sums_[i].scale), Vec3(0));  // shrinks to nothing, never inverts
    // Compares with the last value computed here and not with the transform, so a change made by
    // other code stays until this value changes.
    if (r.moves && (!r.written || p != r.wroteP)) t.setLocalPosition(p);
    if (r.turns && (!r.written || e != r.wroteE)) t.setLocalEulerAngles(e);
    if (r.scales && (!r.written || s != r.wroteS)) t.setLocalScale(s);
    r.wroteP = p;
    r.wroteE = e;
    r.wroteS = s;
    r.written = true;
  }
}

void ShapeWeights::animate(float dt) {
  if (!playing_.empty()) {
    for (Playing& p : playing_) p.elapsed += dt;
    std::erase_if(playing_, [](const Playing& p) { return p.elapsed >= p.duration; });
    // Set even if the last animation has just ended, so that one more apply removes its share.
    dirty_ = true;
  }
  if (!dirty_) return;
  dirty_ = false;
  apply();
}

}  // namespace eng
