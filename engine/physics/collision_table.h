// Which entity layers collide with which: a symmetric 32x32 table, all-collide by default.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/fwd.h"
#include "engine/core/math.h"

namespace eng {

inline constexpr uint32_t kAllLayers = 0xffffffffu;

class CollisionTable {
 public:
  CollisionTable() { reset(); }

  // Every layer collides with every layer again.
  void reset();
  void setCollides(int a, int b, bool on);
  bool collides(int a, int b) const;
  // Mask of the layers that layer collides with.
  uint32_t mask(int layer) const;
  Vec3 gravity() const { return gravity_; }  // metres per second squared
  void setGravity(const Vec3& g) { gravity_ = g; }

  // Reads {"gravity": [x, y, z], "ignore": [["Player", "Judged"], [9, 9], ...]}; layers by name (through
  // names) or number, each gravity component within +-kMaxGravity. On a broken file it logs the file
  // and field, keeps all-collide, remembers the message in error() and returns false.
  bool loadJson(std::string_view text, std::string_view source, const Layers& names);
  // Why the last file read was refused (empty when it was read).
  const std::string& error() const { return error_; }

  static constexpr float kMaxGravity = 100;  // metres per second squared, per axis

 private:
  std::array<uint32_t, 32> masks_{};
  Vec3 gravity_{0, -9.81f, 0};
  std::string error_;
};

}  // namespace eng
