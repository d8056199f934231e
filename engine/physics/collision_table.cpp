/*
 * Keeps one 32-bit mask per layer and a gravity vector, and fills both from JSON. setCollides
 * writes a pair into the masks of both layers, so a lookup needs just one of them. loadJson starts
 * from the defaults, then applies gravity and the ignored pairs as it reads them; the first bad
 * field puts the defaults back, so a half-read file leaves nothing behind.
 */
#include "engine/physics/collision_table.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/core/layers.h"
#include "engine/core/log.h"

namespace eng {

namespace {

std::optional<int> layerOf(const nlohmann::json& v, const Layers& names) {
  if (v.is_number_integer()) {
    const int64_t i = v.is_number_unsigned() ? Layers::kCount : v.get<int64_t>();
    if (i >= 0 && i < Layers::kCount) return static_cast<int>(i);
  } else if (v.is_string()) {
    // A negative index counts as no such layer, and the empty result makes loadJson refuse the
    // file.
    if (int i = names.index(v.get<std::string>()); i >= 0) return i;
  }
  return std::nullopt;
}

}  // namespace

void CollisionTable::reset() {
  masks_.fill(kAllLayers);
  gravity_ = {0, -9.81f, 0};
}

void CollisionTable::setCollides(int a, int b, bool on) {
  if (a < 0 || b < 0 || a >= 32 || b >= 32) return;
  if (on) {
    masks_[a] |= 1u << b;
    masks_[b] |= 1u << a;
  } else {
    // With a = 1 and b = 3 this clears bit 3 (0x8) of mask 1, and the next line clears bit 1 (0x2)
    // of mask 3.
    masks_[a] &= ~(1u << b);
    masks_[b] &= ~(1u << a);
  }
}

bool CollisionTable::collides(int a, int b) const {
  if (a < 0 || b < 0 || a >= 32 || b >= 32) return false;
  return (masks_[a] >> b) & 1u;
}

uint32_t CollisionTable::mask(int layer) const { return layer >= 0 && layer < 32 ? masks_[layer] : 0; }

bool CollisionTable::loadJson(std::string_view text, std::string_view source, const Layers& names) {
  reset();
  error_.clear();
  // The message outlives the second reset, which leaves error_ alone.
  auto fail = [&](std::string_view field) {
    error_ = cat(source, ": ", field, " is broken");
    logError(error_, "; every layer collides with every layer");
    reset();
    return false;
  };
  // Without exceptions a number beyond a double's range makes the whole file unreadable.
  const auto in = nlohmann::json::parse(text, nullptr, false);
  if (in.is_discarded() || !in.is_object()) return fail("the file");
  if (in.contains("gravity")) {
    const auto& g = in["gravity"];
    if (!g.is_array() || g.size() != 3) return fail("\"gravity\"");
    float v[3];
    for (int i = 0; i < 3; ++i) {
      // A value that is not a number becomes 200, outside the range, so one check refuses both
      // cases.
      const double d = g[i].is_number() ? g[i].get<double>() : kMaxGravity * 2.0;
      if (!(d >= -kMaxGravity && d <= kMaxGravity))
        return fail(cat("\"gravity\"[", i, "] (within +-", kMaxGravity, ")"));
      v[i] = static_cast<float>(d);
    }
    gravity_ = {v[0], v[1], v[2]};
  }
  if (!in.contains("ignore")) return true;
  const auto& pairs = in["ignore"];
  if (!pairs.is_array()) return fail("\"ignore\"");
  for (size_t i = 0; i < pairs.size(); ++i) {
    const auto& p = pairs[i];
    const std::string field = cat("\"ignore\"[", i, "]");
    if (!p.is_array() || p.size() != 2) return fail(field);
    const auto a = layerOf(p[0], names);
    const auto b = layerOf(p[1], names);
    if (!a || !b) return fail(field);
    setCollides(*a, *b, false);
  }
  return true;
}

}  // namespace eng
