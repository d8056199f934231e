/*
 * Turns the JSON text of the mission layout into a MissionLayout, or into an error message and an
 * empty layout. The text is parsed, the keys of its objects are checked, and then the places, the
 * yaw and the end screens are read in turn. A ContentError at any step refuses the whole file.
 */
#include "scenes/game/mission_layout.h"

#include "checkpoint/content_reader.h"
#include "engine/core/log.h"

namespace scenes {
namespace {

using eng::Vec3;

constexpr float kGroundY = 12;           // the yard's ground, where the lantern's crate stands
constexpr double kMaxLanternHeight = 5;  // metres above the ground
constexpr double kMaxYaw = 720;          // degrees

// Each coordinate is checked against the box on its own axis, and the count comes first because
// the loop indexes three items.
Vec3 point(const gw::ContentNode& n, const LevelBox& level) {
  const auto items = n.elements();
  if (items.size() != 3) n.fail("must hold 3 numbers");
  Vec3 p{0};
  for (int i = 0; i < 3; ++i) p[i] = static_cast<float>(items[i].number(level.lo[i], level.hi[i]));
  return p;
}

}  // namespace

MissionLayoutLoad parseMissionLayout(const std::string& text, const LevelBox& level, const std::string& file) {
  MissionLayoutLoad out;
  try {
    const nlohmann::json json = gw::parseContent(text, file);
    const gw::ContentNode root(json, file);
    root.requireObject({"note", "simon", "meet_simon", "lantern", "end_screens"});
    MissionLayout& l = out.layout;
    const gw::ContentNode simon = root.at("simon");
    simon.requireObject({"pos", "yaw"});
    l.simon = point(simon.at("pos"), level);
    l.simonYaw = static_cast<float>(simon.at("yaw").number(-kMaxYaw, kMaxYaw));
    l.meetSimon = point(root.at("meet_simon"), level);
    l.lantern = point(root.at("lantern"), level);
    const gw::ContentNode lanternY = root.at("lantern").elements()[1];
    // The height must be over 12 and at most 17: y = 12 is refused here, y = 12.8 passes.
    if (!(l.lantern.y > kGroundY && l.lantern.y <= kGroundY + kMaxLanternHeight))
      lanternY.fail(eng::cat("must stand above the ground (", kGroundY, ") by at most ", kMaxLanternHeight, " m"));
    const auto screens = root.at("end_screens").elements();
    if (screens.size() != kEndScreens) root.at("end_screens").fail("must hold 5 screens");
    for (int i = 0; i < kEndScreens; ++i) {
      const auto pair = screens[i].elements();
      if (pair.size() != 2) screens[i].fail("must hold the English and the Russian text");
      l.endScreens[i] = {pair[0].text(), pair[1].text()};
    }
  } catch (const gw::ContentError& e) {
    // Drops the fields read before the failure, so a refused load carries no half-filled layout.
    out = {};
    out.error = e.what();
  }
  return out;
}

}  // namespace scenes
