// Keyframed clips of local transforms (and named float properties) for props: doors, levers,
// hatches, camera shakes. A ClipAnimation component plays them on its entity's tree.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/anim_system.h"
#include "engine/anim/easing.h"
#include "engine/core/fwd.h"
#include "engine/core/math.h"

namespace eng {

enum class ClipChannel { Position, Euler, Scale };

// One animated local value of one entity, found by its path from the animated entity ("" is itself).
struct ClipTrack {
  std::string path;
  ClipChannel channel = ClipChannel::Position;
  Curve x, y, z;
};

// A named float the clip drives through a setter bound on the player (a group alpha, a light).
struct PropertyTrack {
  std::string property;
  Curve curve;
};

struct Clip {
  float length = 1;  // seconds
  bool loop = false;
  std::vector<ClipTrack> tracks;
  std::vector<PropertyTrack> properties;

  // Adds a track through keys (seconds, value); smooth keys ease in and out, others are linear.
  Clip& track(std::string path, ClipChannel channel, const std::vector<std::pair<float, Vec3>>& keys,
              bool smooth = true);
  Clip& property(std::string name, const std::vector<std::pair<float, float>>& keys, bool smooth = true);
};

// Setters for the named float properties of clips.
using PropertyBindings = std::map<std::string, std::function<void(float)>, std::less<>>;

// Writes the clip's values at time seconds onto root's tree and the bound properties.
void sampleClip(const Clip& clip, Entity& root, float time, const PropertyBindings& properties);

// Plays keyframed clips on its own entity's tree: play, stop, is playing.
class ClipAnimation : public AnimatedComponent {
 public:
  float speed = 1;           // playback rate; 0 freezes the clip where it is
  bool playOnStart = false;  // play the default clip before the first frame

  // Adds a clip; the first one added is the default.
  void addClip(std::string name, Clip clip);
  bool hasClip(std::string_view name) const { return clips_.count(name) > 0; }
  // Plays the named clip (the default when empty) from its start; false when there is no such clip.
  bool play(std::string_view name = {});
  // Stops playback; the entity keeps the pose it has now.
  void stop();
  bool isPlaying() const { return playing_; }
  bool isPlaying(std::string_view name) const { return playing_ && current_ == name; }
  // Poses the tree as the named clip (the default when empty) looks at time seconds, without playing.
  void sample(std::string_view name, float time);
  // Seconds into the clip that plays or played last.
  float time() const { return time_; }
  // Routes a property track of the clips to a setter.
  void bindProperty(std::string name, std::function<void(float)> setter);

  void onStart() override;
  void animate(float dt) override;
  AnimPhase phase() const override { return AnimPhase::Clips; }

 private:
  const Clip* find(std::string_view name) const;

  std::map<std::string, Clip, std::less<>> clips_;
  std::string default_;
  std::string current_;
  PropertyBindings properties_;
  float time_ = 0;  // seconds
  bool playing_ = false;
};

}  // namespace eng
