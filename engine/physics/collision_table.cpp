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
    const int i = v.get<int>();
    if (i >= 0 && i < Layers::kCount) return i;
  } else if (v.is_string()) {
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
  auto fail = [&](std::string_view field) {
    logError(source, ": ", field, " is broken; every layer collides with every layer");
    reset();
    return false;
  };
  const auto in = nlohmann::json::parse(text, nullptr, false);
  if (in.is_discarded() || !in.is_object()) return fail("the file");
  if (in.contains("gravity")) {
    const auto& g = in["gravity"];
    if (!g.is_array() || g.size() != 3 || !g[0].is_number() || !g[1].is_number() || !g[2].is_number())
      return fail("\"gravity\"");
    gravity_ = {g[0].get<float>(), g[1].get<float>(), g[2].get<float>()};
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
