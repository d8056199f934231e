/*
 * Maps layer names to indices and bit masks through a fixed table in which an empty string marks
 * an unnamed slot. mask builds on index, and loadJson fills a separate table that replaces the
 * current one only after every entry has passed.
 */
#include "engine/core/layers.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace eng {

int Layers::index(std::string_view name) const {
  // Unnamed slots are skipped, so looking up "" gives -1; of two equal names the lower index wins.
  for (int i = 0; i < kCount; ++i)
    if (!names_[i].empty() && names_[i] == name) return i;
  return -1;
}

const std::string& Layers::name(int index) const {
  // Gives the returned reference something lasting to point to when index is out of range.
  static const std::string empty;
  return index >= 0 && index < kCount ? names_[index] : empty;
}

void Layers::setName(int index, std::string name) {
  if (index >= 0 && index < kCount) names_[index] = std::move(name);
}

uint32_t Layers::mask(std::initializer_list<std::string_view> names) const {
  uint32_t m = 0;
  // Layers 0 and 13 give 1 | 8192 = 8193.
  for (auto n : names)
    if (int i = index(n); i >= 0) m |= 1u << i;
  return m;
}

bool Layers::loadJson(std::string_view text, std::string_view source) {
  auto in = nlohmann::json::parse(text, nullptr, false);
  if (in.is_discarded() || !in.is_object()) {
    logError(source, ": not a JSON object of layer names");
    return false;
  }
  // Starts blank, so layers the object leaves out lose their old names.
  std::array<std::string, kCount> names{};
  for (const auto& [key, value] : in.items()) {
    int i = -1;
    // The whole key must be the number: "15abc" or " 15" is no layer.
    if (auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), i);
        ec != std::errc() || end != key.data() + key.size())
      i = -1;
    if (i < 0 || i >= kCount || !value.is_string()) {
      logError(source, ": layer \"", key, "\" must be a number from 0 to 31 naming a string");
      return false;
    }
    names[i] = value.get<std::string>();
  }
  names_ = names;
  return true;
}

}  // namespace eng
