#include "frontend/pref_keys.h"

namespace gw {

std::optional<PrefType> prefType(std::string_view key) {
  for (const auto& k : kPrefKeys)
    if (k.name == key) return k.type;
  return std::nullopt;
}

namespace {
constexpr std::string_view kLangs[] = {"en", "ru"};
}

bool prefTextAllowed(std::string_view key, std::string_view value) {
  if (key != "Lang") return true;
  for (auto lang : kLangs)
    if (value == lang) return true;
  return false;
}

std::string prefTextChoices(std::string_view key) { return key == "Lang" ? "en or ru" : ""; }

}  // namespace gw
