/*
 * Turns the text of the tool table into rows and introduction pages, or into one error message.
 * loadToolTable reads the bytes and hands them to parseToolTable, which walks the parsed document
 * through ContentNode. A failed check there leaves as a ContentError caught in one place, so
 * callers test the error string instead of handling that exception. Rows and pages keep the order
 * of the document.
 */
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
    root.requireObject({"note", "tools", "introductions"});
    for (const ContentNode& row : root.at("tools").elements()) {
      row.requireObject({"tool", "type", "level", "unlocked", "note"});
      ToolRow r;
      const ContentNode tool = row.at("tool");
      r.tool = tool.text();
      // Failing on the field's node rather than on the row lets the message name the field.
      if (std::find(known.begin(), known.end(), r.tool) == known.end()) tool.fail("unknown tool \"" + r.tool + "\"");
      r.type = row.at("type").enumerator<ManagerGameType>();
      const ContentNode level = row.at("level");
      r.level = level.integer();
      if (r.level < 1) level.fail("must be a day number, 1 or more");
      r.unlocked = row.flagOr("unlocked", true);
      // One slot a tool and day kind: a second row would put the same tool in the display twice.
      for (const ToolRow& other : out.rows)
        if (other.tool == r.tool && other.type == r.type)
          tool.fail("a second row of \"" + r.tool + "\" for the same day kind");
      // Stored only after its checks, so the search above compares the row with earlier ones and
      // not with itself.
      out.rows.push_back(std::move(r));
    }
    // The key is optional: a table without it loads with no intros and still counts as ok.
    if (root.has("introductions"))
      for (const ContentNode& page : root.at("introductions").elements()) {
        page.requireObject({"tool", "name", "name_rus", "purpose", "purpose_rus", "use", "use_rus", "use_mobile",
                            "use_mobile_rus", "note"});
        ToolIntro t;
        const ContentNode tool = page.at("tool");
        t.tool = tool.text();
        if (std::find(known.begin(), known.end(), t.tool) == known.end()) tool.fail("unknown tool \"" + t.tool + "\"");
        // Only pages stored so far are searched, so a tool's first page passes and its second
        // fails.
        if (introOf(out.intros, t.tool)) tool.fail("a second introduction of \"" + t.tool + "\"");
        t.name = page.at("name").text();
        t.name_rus = page.at("name_rus").text();
        t.purpose = page.at("purpose").text();
        t.purpose_rus = page.at("purpose_rus").text();
        t.use = page.at("use").text();
        t.use_rus = page.at("use_rus").text();
        t.use_mobile = page.at("use_mobile").text();
        t.use_mobile_rus = page.at("use_mobile_rus").text();
        out.intros.push_back(std::move(t));
      }
  } catch (const ContentError& e) {
    // A fault in the third row also drops the two already read: the caller gets a whole table or
    // none.
    out.rows.clear();
    out.intros.clear();
    out.error = e.what();
  }
  return out;
}

// The result points into intros, so it must not be kept after that vector is changed or destroyed.
const ToolIntro* introOf(const std::vector<ToolIntro>& intros, std::string_view tool) {
  for (const ToolIntro& t : intros)
    if (t.tool == tool) return &t;
  return nullptr;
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
