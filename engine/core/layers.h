// The named table of the 32 entity layers.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace eng {

class Layers {
 public:
  static constexpr int kCount = 32;

  // Index of the named layer, or -1.
  int index(std::string_view name) const;
  const std::string& name(int index) const;
  void setName(int index, std::string name);
  // Bit mask of the named layers (unknown names are ignored).
  uint32_t mask(std::initializer_list<std::string_view> names) const;
  // Reads a JSON object {"0": "Default", "13": "Judged", ...}; false (and a log line) when broken.
  bool loadJson(std::string_view text, std::string_view source);

 private:
  std::array<std::string, kCount> names_{};
};

}  // namespace eng
