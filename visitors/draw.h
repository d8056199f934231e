// Random draws from the lists of content: uniform by index, from 0 up to the count.
#pragma once

#include <vector>

#include "engine/core/random.h"

namespace gw {

// Removes a random element from items and returns it (a default value when items is empty).
template <class T>
T takeRandom(std::vector<T>& items, eng::Random& random) {
  if (items.empty()) return T{};
  const auto index = static_cast<size_t>(random.range(0, static_cast<int>(items.size())));
  T taken = std::move(items[index]);
  items.erase(items.begin() + static_cast<std::ptrdiff_t>(index));
  return taken;
}

// A random element of items, or null when it is empty.
template <class T>
const T* pickRandom(const std::vector<T>& items, eng::Random& random) {
  if (items.empty()) return nullptr;
  return &items[static_cast<size_t>(random.range(0, static_cast<int>(items.size())))];
}

}  // namespace gw
