#include "frontend/pref_keys.h"

namespace gw {

std::optional<PrefType> prefType(std::string_view key) {
  for (const auto& k : kPrefKeys)
    if (k.name == key) return k.type;
  return std::nullopt;
}

}  // namespace gw
