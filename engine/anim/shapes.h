// Named shape weights on the parts of a procedural figure: the face and body "blendshapes" of a
// character. A shape moves, turns and scales parts (by their paths under the entity) in proportion to
// its weight, 100 being the full offset; weights may be set beyond 0 to 100. Face animations add
// named shapes over a duration and return to the set weights when they end.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/anim_system.h"
#include "engine/core/fwd.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace eng {

// How one part moves at weight 100.
struct ShapeOffset {
  std::string part;  // path under the shape component's entity, or the name of a descendant
  Vec3 position{0};  // metres added to the rest position
  Vec3 euler{0};     // degrees added to the rest rotation
  Vec3 scale{0};     // added to the rest scale factor (0.5: half as large again)
};

struct ShapeDef {
  std::string name;
  std::vector<ShapeOffset> offsets;
};

// A shape a face animation drives, with its peak weight at power 1.
struct FaceChannel {
  std::string shape;
  float weight = 100;
  float beats = 0;  // 0: one rise, hold and fall; n: n open-and-close beats (talking)
};

struct FaceAnimationDef {
  std::string name;
  std::vector<FaceChannel> channels;
};

class ShapeWeights : public AnimatedComponent {
 public:
  // Adds a shape and returns its index (shapes are also addressed by index).
  int addShape(ShapeDef shape);
  void addFaceAnimation(FaceAnimationDef animation);
  int count() const { return static_cast<int>(shapes_.size()); }
  // Index of the named shape, or -1.
  int indexOf(std::string_view name) const;
  const std::string& shapeName(int index) const { return shapes_.at(index).def.name; }

  // The weight set on a shape (0 for an unknown one).
  float weight(std::string_view name) const;
  float weight(int index) const;
  void setWeight(std::string_view name, float weight);
  void setWeight(int index, float weight);
  // What the figure shows: the set weight plus running face animations and the pose layer.
  float shownWeight(std::string_view name) const;

  // Plays a face animation (or, when no animation has the name, that one shape) for seconds, with its
  // weights multiplied by power; then the face returns to the set weights.
  void playFaceAnimation(std::string_view name, float seconds, float power = 1);
  void stopFaceAnimations();
  bool playingFaceAnimation(std::string_view name) const;
  size_t faceAnimationCount() const { return playing_.size(); }

  // Weights that a pose driver sets every frame on top of everything else.
  void setPoseWeight(std::string_view name, float weight);
  void setPoseWeight(int index, float weight);
  void clearPoseWeights();

  void animate(float dt) override;
  AnimPhase phase() const override { return AnimPhase::Shapes; }

 private:
  struct Shape {
    ShapeDef def;
    float weight = 0;
    float pose = 0;
    std::vector<int> rests;  // index into rests_ per offset (-1: no such part), once resolved
    bool resolved = false;
  };
  struct Playing {
    std::vector<FaceChannel> channels;
    std::vector<int> shapes;  // shape index per channel
    std::string name;
    float duration = 1;  // seconds
    float power = 1;
    float elapsed = 0;  // seconds
  };
  // A driven part: its rest pose (taken on first use) and what was written last, so unchanged
  // parts are not touched again.
  struct Rest {
    Ref<Entity> part;
    Vec3 position{0}, euler{0}, scale{1};
    bool moves = false, turns = false, scales = false;  // channels some shape drives
    Vec3 wroteP{0}, wroteE{0}, wroteS{1};
    bool written = false;
  };
  struct Sum {
    Vec3 position{0}, euler{0}, scale{0};
  };

  float faceWeight(int index) const;
  int rest(const std::string& path);
  void resolve(Shape& s);
  void apply();

  std::vector<Shape> shapes_;
  std::map<std::string, FaceAnimationDef, std::less<>> animations_;
  std::vector<Playing> playing_;
  std::vector<Rest> rests_;
  std::map<std::string, int, std::less<>> restIndex_;
  std::vector<Sum> sums_;    // scratch of apply, one per rest
  std::vector<float> face_;  // scratch of apply, one per shape
  bool dirty_ = true;
};

// The envelope of a face animation channel at fraction t of its duration: 0 at both ends.
float faceEnvelope(float t, float beats);

}  // namespace eng
