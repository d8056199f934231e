/*
 * Turns the JSON table into entries with painted icons, or into one error message.
 * loadSymptomTable() reads the file and passes its text to parseSymptomTable(), which sends each
 * entry through readEntry() and each shape of its icon through paintShape(). The checks on the way
 * report through fail() on the node concerned, and the resulting ContentError is caught in
 * parseSymptomTable(), so a result holds either symptoms or an error.
 */
#include "ui/symptom_table.h"

#include <fstream>
#include <sstream>

#include "checkpoint/content_reader.h"

namespace gw {
namespace {

// An icon is drawn in its square; places may reach one icon beyond it, lengths up to two icons.
constexpr double kReach = kIconSize;
constexpr size_t kMaxShapes = 64, kMaxPoints = 64;  // per icon, per polygon
constexpr size_t kMaxEntries = 1000;

// By default the range for a place: -128 to 128 + 128 = 256.
float number(const ContentNode& n, double lo = -kReach, double hi = kIconSize + kReach) {
  return static_cast<float>(n.number(lo, hi));
}

float length(const ContentNode& n) { return number(n, 0, 2 * kIconSize); }

eng::Vec2 point(const ContentNode& n) {
  const std::vector<ContentNode> xy = n.elements();
  // The count is checked before indexing; the code here and below relies on fail() not returning.
  if (xy.size() != 2) n.fail("must be [x, y]");
  return {number(xy[0]), number(xy[1])};
}

// Returns -1 for a character that is not a hex digit; both cases of letter are accepted.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

eng::Color colour(const ContentNode& n) {
  const std::string s = n.text();
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#') n.fail("must be \"#rrggbb\" or \"#rrggbbaa\"");
  int c[4] = {0, 0, 0, 255};
  // Each pass reads the two digits after position i. In "#4fa64a" they are 4f = 79, a6 = 166 and
  // 4a = 74, and alpha keeps its 255; with nine characters a fourth pass fills alpha.
  for (size_t i = 0; i + 1 < s.size(); i += 2) {
    const int hi = hexDigit(s[i + 1]), lo = i + 2 < s.size() ? hexDigit(s[i + 2]) : -1;
    if (hi < 0 || lo < 0) n.fail("has a character that is not a hex digit");
    c[i / 2] = hi * 16 + lo;
  }
  return eng::Color::rgb(c[0], c[1], c[2], c[3]);
}

// The shape's name is read first because it decides which keys requireObject() is given.
void paintShape(eng::SpritePainter& p, const ContentNode& n) {
  const std::string shape = n.at("shape").text();
  const eng::Color c = colour(n.at("color"));
  if (shape == "circle") {
    n.requireObject({"shape", "color", "at", "r"});
    p.fillCircle(point(n.at("at")), length(n.at("r")), c);
  } else if (shape == "ring") {
    n.requireObject({"shape", "color", "at", "r", "width"});
    p.strokeCircle(point(n.at("at")), length(n.at("r")), length(n.at("width")), c);
  } else if (shape == "rect") {
    n.requireObject({"shape", "color", "at", "size", "radius"});
    const eng::Vec2 at = point(n.at("at"));
    // The radius is optional: without it the corners are square.
    const float radius = n.has("radius") ? length(n.at("radius")) : 0;
    const ContentNode size = n.at("size");
    const auto wh = size.elements();
    if (wh.size() != 2) size.fail("must be [width, height]");
    // The painter takes two opposite corners, so "at" [10, 20] with size [30, 40] becomes (10, 20)
    // to (40, 60).
    p.fillRoundedRect({at, at + eng::Vec2(length(wh[0]), length(wh[1]))}, radius, c);
  } else if (shape == "line") {
    n.requireObject({"shape", "color", "from", "to", "width"});
    p.line(point(n.at("from")), point(n.at("to")), length(n.at("width")), c);
  } else if (shape == "polygon") {
    n.requireObject({"shape", "color", "points"});
    std::vector<eng::Vec2> pts;
    const std::vector<ContentNode> given = n.at("points").elements();
    if (given.size() < 3 || given.size() > kMaxPoints)
      n.at("points").fail("needs 3 to " + std::to_string(kMaxPoints) + " points");
    for (const ContentNode& q : given) pts.push_back(point(q));
    p.fillPolygon(pts, c);
  } else {
    n.at("shape").fail("unknown shape \"" + shape + "\"");
  }
}

std::string requiredText(const ContentNode& n, std::string_view key) {
  // The node is kept so that the failure can name this field.
  ContentNode field = n.at(key);
  std::string value = field.text();
  if (value.empty()) field.fail("must not be empty");
  return value;
}

Symptomps readEntry(const ContentNode& n) {
  n.requireObject({"id", "type", "level", "unlocked", "name", "name_rus", "description", "description_rus", "icon"});
  Symptomps s;
  s.id = requiredText(n, "id");
  s.type = n.at("type").enumerator<ManagerGameType>();
  s.level = n.at("level").integer();
  if (s.level < 1) n.at("level").fail("must be a day number from 1");
  // An entry that leaves this out counts as unlocked, unlike a default-made Symptomps.
  s.unlocked = n.flagOr("unlocked", true);
  s.name = requiredText(n, "name");
  s.name_rus = requiredText(n, "name_rus");
  s.description = requiredText(n, "description");
  s.description_rus = requiredText(n, "description_rus");
  eng::SpritePainter painter(kIconSize, kIconSize);
  const std::vector<ContentNode> shapes = n.at("icon").elements();
  if (shapes.empty() || shapes.size() > kMaxShapes)
    n.at("icon").fail("must hold 1 to " + std::to_string(kMaxShapes) + " shapes");
  // Later shapes are painted over earlier ones, on a painter made afresh for this entry.
  for (const ContentNode& shape : shapes) paintShape(painter, shape);
  s.icon = painter.finish();
  return s;
}

}  // namespace

SymptomTableLoad parseSymptomTable(const std::string& text, const std::string& file) {
  SymptomTableLoad out;
  try {
    const nlohmann::json doc = parseContent(text, file);
    const ContentNode root(doc, file);
    root.requireObject({"symptoms"});
    const std::vector<ContentNode> entries = root.at("symptoms").elements();
    if (entries.size() > kMaxEntries)
      root.at("symptoms").fail("must hold at most " + std::to_string(kMaxEntries) + " entries");
    for (const ContentNode& e : entries) {
      Symptomps s = readEntry(e);
      // Each id is compared with all those accepted so far. The cap of 1000 entries bounds this at
      // 1000 * 999 / 2 = 499,500 comparisons.
      for (const Symptomps& other : out.symptoms)
        if (other.id == s.id) e.at("id").fail("repeats the entry \"" + s.id + "\"");
      out.symptoms.push_back(std::move(s));
    }
  } catch (const ContentError& e) {
    // Entries read before the failure are dropped too: if the third is broken, the first two are
    // not returned.
    out.symptoms.clear();
    out.error = e.what();
  }
  return out;
}

SymptomTableLoad loadSymptomTable(const std::filesystem::path& contentDir) {
  std::ifstream in(contentDir / kSymptomsFile, std::ios::binary);
  // An unreadable file comes back as an error in the result, just as a malformed one does.
  if (!in) {
    SymptomTableLoad out;
    out.error = contentMessage(kSymptomsFile, "", "cannot be read");
    return out;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return parseSymptomTable(text.str());
}

}  // namespace gw
