// The tablet's table of symptoms and forbidden items, from content/symptoms.json:
//
//   {"symptoms": [{"id": "GreenSkin", "type": "Human", "level": 1, "unlocked": true,
//                  "name": "...", "name_rus": "...", "description": "...", "description_rus": "...",
//                  "icon": [{"shape": "circle", "at": [64, 64], "r": 40, "color": "#4fa64a"}, ...]}]}
//
// Icons are vector drawings on a 128x128 canvas (origin bottom left), painted in list order. Shapes:
// "circle" (at, r), "ring" (at, r, width), "rect" (at = bottom left, size, radius), "line" (from, to,
// width) and "polygon" (points). Colours are "#rrggbb" or "#rrggbbaa". Every field is checked; a
// broken file is refused as a whole, naming the file and the field.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "checkpoint/schedule_types.h"
#include "engine/ui/sprite.h"

namespace gw {

inline constexpr const char* kSymptomsFile = "symptoms.json";
inline constexpr int kIconSize = 128;  // sprite pixels of a symptom icon

// One entry of the tablet: a symptom on survivor days or a forbidden item on vehicle days.
struct Symptomps {
  std::string id;          // the entry's name in the table
  bool available = false;  // computed at start: shown today
  bool unlocked = false;   // may be shown at all
  int level = 1;           // first day on which it is shown
  ManagerGameType type = ManagerGameType::Human;
  std::string name, name_rus;
  std::string description, description_rus;
  std::shared_ptr<const eng::Sprite> icon;
};

struct SymptomTableLoad {
  std::vector<Symptomps> symptoms;
  std::string error;

  bool ok() const { return error.empty(); }
};

// Parses and checks the table; file names the source in messages.
SymptomTableLoad parseSymptomTable(const std::string& text, const std::string& file = kSymptomsFile);
// Reads and checks contentDir/symptoms.json.
SymptomTableLoad loadSymptomTable(const std::filesystem::path& contentDir);

}  // namespace gw
