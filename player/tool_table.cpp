#include "player/tool_table.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "checkpoint/content_reader.h"

namespace gw {

ToolTableLoad parseToolTable(std::string_view text, const std::vector<std::string>& known, std::string_view file) {
  ToolTableLoad out;
  try {
    const nlohmann::json doc = parseContent(text, file);
    const ContentNode root(doc, std::string(file));
    root.requireObject({"note", "tools"});
    for (const ContentNode& row : root.at("tools").elements()) {
      row.requireObject({"tool", "type", "level", "unlocked", "note"});
      ToolRow r;
      const ContentNode tool = row.at("tool");
      r.tool = tool.text();
      if (std::find(known.begin(), known.end(), r.tool) == known.end()) tool.fail("unknown tool \"" + r.tool + "\"");
      r.type = row.at("type").enumerator<ManagerGameType>();
      const ContentNode level = row.at("level");
      r.level = level.integer();
      if (r.level < 1) level.fail("must be a day number, 1 or more");
      r.unlocked = row.flagOr("unlocked", true);
      out.rows.push_back(std::move(r));
    }
  } catch (const ContentError& e) {
    out.rows.clear();
    out.error = e.what();
  }
  return out;
}

ToolTableLoad loadToolTable(const std::string& contentDir, const std::vector<std::string>& known) {
  const std::string path = contentDir + "/" + kToolTableFile;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    ToolTableLoad out;
    out.error = path + ": cannot be read";
    return out;
  }
  std::stringstream text;
  text << in.rdbuf();
  return parseToolTable(text.str(), known, path);
}

}  // namespace gw
