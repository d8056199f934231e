// The tool table (content/tools.json): one row per tool and day kind, saying from which day on the
// tool is offered and whether it may be offered at all. Rows keep their order, which is the order
// of the icons in the tool display.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "checkpoint/schedule_types.h"

namespace gw {

struct ToolRow {
  std::string tool;  // the tool's id ("Scanner", "Xray", "Crowbar", "Hammer", "Med", "NightVision")
  ManagerGameType type = ManagerGameType::Human;
  int level = 1;  // first day number on which it is offered
  bool unlocked = true;
};

// The pages of a tool's introduction popup, in English and Russian: its name, what it is for, and how
// it is used with keyboard and mouse or on a phone.
struct ToolIntro {
  std::string tool;
  std::string name, name_rus;
  std::string purpose, purpose_rus;
  std::string use, use_rus;
  std::string use_mobile, use_mobile_rus;
};

struct ToolTableLoad {
  std::vector<ToolRow> rows;
  std::vector<ToolIntro> intros;  // at most one per tool
  std::string error;              // empty when the table was read
  bool ok() const { return error.empty(); }
};

inline constexpr const char* kToolTableFile = "tools.json";

// Parses the table; a broken table is refused whole, with a message naming the file and the field.
// Tools not among known are faults too, and so is a second introduction of one tool.
ToolTableLoad parseToolTable(std::string_view text, const std::vector<std::string>& known,
                             std::string_view file = kToolTableFile);
// The introduction of tool in intros, or null.
const ToolIntro* introOf(const std::vector<ToolIntro>& intros, std::string_view tool);
// Reads contentDir/tools.json.
ToolTableLoad loadToolTable(const std::string& contentDir, const std::vector<std::string>& known);

}  // namespace gw
