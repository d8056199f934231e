/*
 * Builds clips out of keyframe lists and writes their values at a given time onto an entity's tree
 * and into bound float setters. Starting, stepping and one-off sampling all end in sampleClip, so
 * they pose the tree alike. ClipAnimation keeps the name of the clip in play and looks it up again
 * on each step, with an empty name standing for the first clip added. A setter has to be bound
 * before play if the pose at time 0 is to reach it.
 */
#include "engine/anim/clip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/entity.h"
#include "engine/core/log.h"

namespace eng {

namespace {

// The three axes become separate curves that share the key times.
Curve component(const std::vector<std::pair<float, Vec3>>& keys, int axis, bool smooth) {
  std::vector<std::pair<float, float>> one;
  for (const auto& [t, v] : keys) one.emplace_back(t, v[axis]);
  return Curve::through(one, smooth);
}

}  // namespace

Clip& Clip::track(std::string path, ClipChannel channel, const std::vector<std::pair<float, Vec3>>& keys, bool smooth) {
  tracks.push_back(
      {std::move(path), channel, component(keys, 0, smooth), component(keys, 1, smooth), component(keys, 2, smooth)});
  return *this;
}

Clip& Clip::property(std::string name, const std::vector<std::pair<float, float>>& keys, bool smooth) {
  properties.push_back({std::move(name), Curve::through(keys, smooth)});
  return *this;
}

void sampleClip(const Clip& clip, Entity& root, float time, const PropertyBindings& properties) {
  for (const ClipTrack& track : clip.tracks) {
    Entity* target = track.path.empty() ? &root : root.find(track.path);
    // A path that finds no entity skips its track, so the rest of the clip still plays on a tree
    // without that part.
    if (!target) continue;
    const Vec3 v(track.x.evaluate(time), track.y.evaluate(time), track.z.evaluate(time));
    Transform& tr = target->transform();
    switch (track.channel) {
      case ClipChannel::Position:
        tr.setLocalPosition(v);
        break;
      case ClipChannel::Euler:
        tr.setLocalEulerAngles(v);
        break;
      case ClipChannel::Scale:
        tr.setLocalScale(v);
        break;
    }
  }
  for (const PropertyTrack& p : clip.properties)
    if (auto it = properties.find(p.property); it != properties.end()) it->second(p.curve.evaluate(time));
}

void ClipAnimation::addClip(std::string name, Clip clip) {
  // Copies the name before the next line moves it away.
  if (default_.empty()) default_ = name;
  clips_[std::move(name)] = std::move(clip);
}

const Clip* ClipAnimation::find(std::string_view name) const {
  auto it = clips_.find(name.empty() ? std::string_view(default_) : name);
  return it == clips_.end() ? nullptr : &it->second;
}

bool ClipAnimation::play(std::string_view name) {
  const Clip* clip = find(name);
  if (!clip) {
    logWarning("no clip \"", name, "\" on ", entity().name());
    return false;
  }
  current_ = name.empty() ? default_ : std::string(name);
  time_ = 0;
  playing_ = true;
  // Poses the tree at once, without waiting for the next animate step.
  sampleClip(*clip, entity(), 0, properties_);
  return true;
}

void ClipAnimation::stop() { playing_ = false; }

void ClipAnimation::sample(std::string_view name, float time) {
  if (const Clip* clip = find(name)) sampleClip(*clip, entity(), time, properties_);
}

void ClipAnimation::bindProperty(std::string name, std::function<void(float)> setter) {
  properties_[std::move(name)] = std::move(setter);
}

void ClipAnimation::onStart() {
  // A clip that was started before onStart is left running, not restarted.
  if (playOnStart && !playing_) play();
}

void ClipAnimation::animate(float dt) {
  if (!playing_) return;
  const Clip* clip = find(current_);
  if (!clip) {
    playing_ = false;
    return;
  }
  time_ += dt * speed;
  float at = time_;
  // A looping clip of length 2 with time_ at 5 samples at 1. The length test keeps zero out of
  // fmod.
  if (clip->loop && clip->length > 0) {
    at = std::fmod(time_, clip->length);
  } else if (time_ >= clip->length) {
    at = clip->length;
    playing_ = false;  // a finished clip holds its last pose
  }
  sampleClip(*clip, entity(), at, properties_);
}

}  // namespace eng
