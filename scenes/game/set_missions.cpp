/*
 * Sets up the story's entities from the mission layout file and links them to the HUD's day
 * object, the player's character and the dialog. The layout is loaded first, and a refusal ends
 * the build before any entity exists. Otherwise the mission object gets its links and end screens,
 * and Simon and his lantern are placed in the yard. The saved day number then decides whether
 * Simon is visible and whether a meeting ring is made and handed to the day object.
 */
#include "scenes/game/set_missions.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "checkpoint/content_reader.h"
#include "engine/anim/humanoid.h"
#include "engine/anim/look.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/render/render.h"
#include "engine/ui/ui.h"
#include "engine/ui/widgets.h"
#include "missions/mission_object.h"
#include "player/character.h"
#include "scenes/game/set.h"
#include "scenes/game/set_world.h"

namespace scenes {
namespace {

using eng::Color;
using eng::Vec3;

constexpr int kMeetingDay = 2;
const Color kEndText{0.95f, 0.9f, 0.78f, 1};
// One font size per end screen, in the order of the layout's endScreens. If kEndScreens grows, the
// sizes left out here become 0.
constexpr float kEndFontSizes[kEndScreens] = {46, 46, 120, 96, 60};

// The file's layout, or the message that refuses it.
MissionLayoutLoad loadMissionLayout(const std::filesystem::path& contentDir, const LevelBox& level) {
  std::ifstream in(contentDir / kMissionLayoutFile);
  std::stringstream text;
  text << in.rdbuf();
  // Copying through rdbuf leaves this stream's state alone, so the test catches a file that did
  // not open; an empty file goes on to the parser as empty text.
  if (!in) return {{}, gw::contentMessage(kMissionLayoutFile, "", "cannot be read")};
  return parseMissionLayout(text.str(), level);
}

// One end screen: its text in the middle of the screen, over the black screen; hidden.
eng::Entity& endScreen(eng::Runtime& rt, eng::Entity& canvas, int index, const std::string& text) {
  eng::RectTransform& r = eng::uiElement(rt, ("EndScreen" + std::to_string(index)).c_str(), canvas);
  // The anchors span the middle 70% of the width and 60% of the height, and the zero size delta
  // adds nothing, so the text area scales with the canvas.
  r.setAnchors({0.15f, 0.2f}, {0.85f, 0.8f});
  r.setAnchoredPosition({0, 0});
  r.setSizeDelta({0, 0});
  eng::Label& l = eng::widgets::label(rt, r.entity(), "Text", text, kEndFontSizes[index], eng::HAlign::Center);
  l.setAlignment(eng::HAlign::Center, eng::VAlign::Middle);
  l.setWrap(true);
  l.setColor(kEndText);
  eng::RectTransform& lr = l.rectTransform();
  lr.setAnchors({0, 0}, {1, 1});
  lr.setAnchoredPosition({0, 0});
  lr.setSizeDelta({0, 0});
  r.entity().setActive(false);
  return r.entity();
}

// Simon: a lean man in a grey work jacket, standing; a solid body the player walks around.
eng::Entity& simonFigure(eng::Runtime& rt, eng::Entity& root, const MissionLayout& l) {
  eng::Entity& simon = eng::buildHumanoid(rt, &root, "Simon");
  simon.transform().setPosition(l.simon);
  simon.transform().setEulerAngles({0, l.simonYaw, 0});
  // A humanoid without a CharacterLook keeps its default colours.
  if (auto* look = simon.getComponent<eng::CharacterLook>()) {
    look->setSkinTint(Color::rgb(206, 160, 128));
    look->setRoleColor("hair", Color::rgb(58, 52, 48));
    look->setRoleColor("shirt", Color::rgb(92, 100, 98));
    look->setRoleColor("pants", Color::rgb(48, 52, 60));
  }
  auto& body = simon.addComponent<eng::CapsuleCollider>();
  body.setRadius(0.3f);
  body.setHeight(1.8f);
  // Half the height, so the 1.8 m capsule stands on Simon's feet rather than being centred on
  // them.
  body.setCenter({0, 0.9f, 0});
  return simon;
}

// A work lantern on a crate beside Simon, so he is seen from the yard.
void lantern(SetKit& kit, Vec3 at) {
  auto wood = eng::makeMaterial(Color::rgb(110, 78, 46), eng::textures::grime(64, 0.4f, 4));
  // The given point is the crate's top and 12 is the height of its base, so at.y has to be above
  // 12. For at.y = 12.8 the crate is 0.8 m high and centred at 12.4.
  const float crate = at.y - 12;
  kit.solid("Lantern Crate", eng::meshes::box({0.6f, crate, 0.6f}), wood, {at.x, 12 + crate / 2, at.z},
            {0.6f, crate, 0.6f});
  auto glass = eng::makeMaterial(Color::rgb(255, 200, 120));
  glass->emission = {2.0f, 1.4f, 0.6f, 1};
  glass->unlit = true;
  // Raised by half its 0.24 m height, so the lantern stands on the crate.
  eng::Entity& lamp = kit.prop("Lantern", eng::meshes::cylinder(0.09f, 0.24f, {}, 10), glass, at + Vec3(0, 0.12f, 0));
  eng::addLight(kit.rt, lamp, "Lantern Light", {eng::LightType::Point, Color::rgb(255, 190, 120), 3.0f, 6},
                at + Vec3(0, 0.3f, 0), at);
}

}  // namespace

void buildMissions(eng::Runtime& rt, const Hud& hud, gw::Character& character, gw::DialogLink& dialog, bool russian,
                   const LevelBox& level) {
  const MissionLayoutLoad load = loadMissionLayout(rt.contentDir(), level);
  if (!load.ok()) {
    eng::logError(load.error);
    eng::logError("the meeting with Simon and the end screens were refused; the second day ends without the meeting");
    // Marks the talk as done, since no ring will be there to start it and the day's end would
    // otherwise keep waiting.
    if (hud.day) hud.day->talkedsimon = true;
    return;
  }
  const MissionLayout& l = load.layout;
  eng::Entity& root = rt.createEntity("Missions");
  SetKit kit{rt, root};

  auto& mission = rt.createEntity("MissionObject", &root).addComponent<gw::MissionObject>();
  mission.character = &character;
  mission.dialog = &dialog;
  if (hud.day) {
    mission.dayend = hud.day;
    mission.BlackScreen = hud.day->BlackScreen;
  }
  // The screens enter AllCanvasObject in layout order, so a screen's index there is its index in
  // the file. hud.canvas must be set, as it is dereferenced here, unlike hud.day, which may be
  // null.
  for (int i = 0; i < kEndScreens; ++i) {
    const HudText& t = l.endScreens[i];
    mission.AllCanvasObject.emplace_back(&endScreen(rt, *hud.canvas, i, russian ? t.ru : t.en));
  }

  // Simon is first met at the end of the second day and stays in the base from then on.
  eng::Entity& simon = simonFigure(rt, root, l);
  lantern(kit, l.lantern);
  // With no saved day this counts as day 1, so Simon stays hidden and no ring is made.
  const int day = rt.prefs().getInt("DayNum", 1);
  // Inactive on days 1 and 2, active from day 3 on. On day 2 he is left for the day's end to show,
  // through TalkedSimonObjects below.
  simon.setActive(day > kMeetingDay);
  if (day != kMeetingDay || !hud.day) return;
  eng::Entity& ring = wayPoint(kit, "MeetSimon", l.meetSimon);
  guide(ring, &gw::TriggerPlayer::MeetSimon).mission = &mission;
  // Both entities are inactive at this point: Simon by the day check above, the ring because
  // wayPoint returns it hidden.
  hud.day->TalkedSimonObjects = {&simon, &ring};
}

}  // namespace scenes
