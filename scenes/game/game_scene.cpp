/*
 * Registers the scene "Game" with its templates and assembles it from content when it is loaded.
 * buildGame first checks the layout and the physics settings and leaves the scene empty if either
 * is refused. It then builds the set, the interface, the shift manager and the player, and the
 * helpers above it connect them by filling public fields. The manager is the shared hub: later
 * steps read what earlier ones stored in it, so the order of calls inside the construct block
 * matters.
 */
#include "scenes/game/game_scene.h"

#include "checkpoint/enum_names.h"
#include "checkpoint/manager.h"
#include "checkpoint/schedule_loader.h"
#include "checkpoint/shift_templates.h"
#include "checkpoint/shift_texts.h"
#include "checkpoint/verdict.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/listener.h"
#include "engine/core/log.h"
#include "engine/nav/nav_system.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/system_info.h"
#include "engine/render/camera.h"
#include "frontend/ad_manager.h"
#include "frontend/dialog_manager.h"
#include "frontend/frame_rate_manager.h"
#include "frontend/localization.h"
#include "frontend/render_scale.h"
#include "intro/intro.h"
#include "scenes/game/day_dressing.h"
#include "scenes/game/dialogue_ui.h"
#include "scenes/game/hud.h"
#include "scenes/game/interface.h"
#include "scenes/game/mobile_hud.h"
#include "scenes/game/player_rig.h"
#include "scenes/game/player_tools.h"
#include "scenes/game/set.h"
#include "scenes/game/set_missions.h"
#include "scenes/game/set_world.h"
#include "scenes/game/vehicle_lane.h"
#include "scenes/game/visitor_dressing.h"
#include "ui/popup.h"
#include "ui/settings.h"
#include "ui/tab.h"
#include "visitors/survivor_template.h"
#include "visitors/vehicle_template.h"

namespace scenes {
namespace {

const eng::Vec3 kShiftSpot{820.23f, 12.01f, -1514.32f};
constexpr float kShiftYaw = 90;  // degrees

// The language Localization will decide for the scene, for the texts built before it exists.
bool russian(eng::Runtime& rt) {
  // Asks the same decision function with the saved preferences and the system language. A result
  // other than Russian makes the scene's builders use the English texts.
  return gw::decideLanguage(rt.prefs(), gw::LocalizationLanguage::English, eng::systemLanguage()).lang ==
         gw::LocalizationLanguage::Russian;
}

// Hands the manager what the set and the interface have built. People, helicopters and verdict
// displays are given as template names, so registerGame must have run before the shift spawns
// them. The points keep the order they have in the set.
void configureScene(gw::Manager& m, const CheckpointSet& set, const Hud& hud, eng::Entity& player) {
  m.DayCanStart = true;
  m.DayCanEnd = true;
  m.HumanToSpawn = gw::kSurvivorTemplate;
  m.HumanSpawnPoint = set.humanSpawn;
  for (eng::Entity* p : set.humanPoints) m.Points_Human.emplace_back(p);
  m.HeliPref = gw::kHelicopterTemplate;
  for (eng::Entity* p : set.heliPoints) m.HeliPoints.emplace_back(p);
  m.Rain = set.rain;
  m.Fog = set.fog;
  m.Human_Swith = set.humanLane;
  m.OpenGateObj = hud.openGate;
  m.OpenTabObj = hud.openTab;
  m.OpenMissionObj = hud.openMission;
  m.CanStartObj = hud.canStart;
  m.TagNumInfo = hud.tagNum;
  m.Verdict_Pref = gw::kVerdictTemplate;
  m.Verdict_Place = hud.verdictPlace;
  m.TagManager = hud.tagPanel;
  m.Player = &player;
  m.daystartend = hud.day;
  m.SubManager = hud.subtitles;
  // buildTagPanel has put the TagUI on this panel, so the lookup relies on it without a null
  // check. This line and the next complete the two links that buildHud leaves open.
  hud.tagPanel->getComponent<gw::TagUI>()->manager = &m;
  hud.day->manager = &m;
}

// Needs the AudioSource that buildGame adds to the manager's entity before the manager itself.
void configureSound(eng::Runtime& rt, gw::Manager& m) {
  auto& audio = rt.system<eng::AudioSystem>();
  m.aus = m.entity().getComponent<eng::AudioSource>();
  m.NextClip = audio.clip("buzzer");
  // Takes variants 0, 1 and 2 of one clip name, so the list holds three entries.
  for (int i = 0; i < 3; ++i) m.Steps.push_back(audio.clip("gunshot_distant", i));
  m.RandomSounds = {audio.clip("ui_click")};
}

// Fills only what is known at this point. The dialog is set in buildGame once buildDialogue has
// run, and the two verdict buttons are set by buildInterface, which finds this component through
// the manager's intro field.
gw::Intro& buildIntro(eng::Runtime& rt, gw::Manager& m, const CheckpointSet& set, const Hud& hud) {
  auto& intro = rt.createEntity("Intro").addComponent<gw::Intro>();
  intro.manager = &m;
  intro.GoFromTent = set.goFromTent;
  intro.GoToWork_Vehicle = set.goToWorkVehicle;
  intro.KeyInput = hud.keyInput;
  intro.ZoomInput = hud.zoomInput;
  return intro;
}

// Gives the shift its schedule; a refused schedule keeps the day from starting.
void loadDay(eng::Runtime& rt, gw::Manager& m) {
  // The loader gets a test for vehicle names: a name passes only if it is the template name of
  // some vehicle type other than None. The names thus follow the enum, and a new type is accepted
  // here without a change.
  const gw::ScheduleLoad load = gw::loadSchedule(rt.contentDir(), [](std::string_view name) {
    for (const auto& e : gw::enumEntries<gw::ManagerVehicleType>())
      if (e.value != gw::ManagerVehicleType::None && gw::vehicleTemplateName(e.value) == name) return true;
    return false;
  });
  // The disabled manager stays in the scene, so the remaining build steps can still connect to it;
  // only its schedule fields stay unfilled.
  if (!load.ok()) {
    rt.refuseScene(load.error);
    eng::logError("the schedule was refused; the day does not start");
    m.setEnabled(false);
    return;
  }
  // Must happen before buildVehicleLane, which receives the manager with the day's lists and
  // vehicle type already in it.
  m.ListHuman = load.schedule.ListHuman;
  m.ListVehicle = load.schedule.ListVehicle;
  m.Vehicle_Type = load.schedule.Vehicle_Type;
  m.dialoglist_Infected = load.schedule.dialoglist_Infected;
  m.dialoglist_safezone = load.schedule.dialoglist_safezone;
}

// Reads the texts again for the day title of this scene. A failed load is passed over silently
// because registerGame has already logged the error; the component then keeps its own defaults.
void applyTexts(eng::Runtime& rt, gw::DayStartEnd& day) {
  const gw::ShiftTextsLoad texts = gw::loadShiftTexts(rt.contentDir());
  if (texts.ok()) gw::applyTexts(texts.texts.day, day);
}

// The language decision of the scene and its copy into the shift's text-showing components.
void addLocalization(eng::Entity& managerEntity, gw::Manager& m, const Hud& hud, gw::DialogManager& dialog) {
  // Its tab and popup are still unset here, since the interface is built later; buildGame fills
  // them after buildInterface.
  auto& loc = managerEntity.addComponent<gw::Localization>();
  loc.manager = &m;
  loc.startend = hud.day;
  loc.dialog = &dialog;
}

}  // namespace

void buildGame(eng::Runtime& rt) {
  rt.system<eng::PhysicsWorld>();
  rt.system<eng::NavSystem>();
  const LayoutLoad layout = loadLayout(rt.contentDir());
  if (!layout.ok()) {
    rt.refuseScene(layout.error);
    eng::logError("the checkpoint layout was refused; the scene is left empty");
    return;
  }
  // Both refusals return before anything is constructed, so no half-built scene is left behind.
  // They also skip the settings at the end.
  if (const std::string& physics = rt.system<eng::PhysicsWorld>().collisionTable().error(); !physics.empty()) {
    rt.refuseScene(physics);
    eng::logError("the physics settings were refused; the scene is left empty");
    return;
  }
  // Decided once, before construction, because the prompts, the world and the missions need their
  // language while the Localization component is added only near the end.
  const bool ru = russian(rt);
  rt.construct([&] {
    const CheckpointSet set = buildSet(rt, layout.layout);
    const Hud hud = buildHud(rt, layout.layout, ru);
    eng::Entity& me = rt.createEntity("Manager");
    me.setTag("Manager");
    me.addComponent<eng::AudioSource>();
    auto& m = me.addComponent<gw::Manager>();
    // After the shift manager, so the inventory starts once the day and its kind are known.
    const PlayerRig rig = buildPlayerRig(rt, *hud.canvas, m, kShiftSpot, kShiftYaw);
    equipTools(rt, rig, m);
    configureScene(m, set, hud, *rig.player);
    hud.day->character = rig.character;
    configureSound(rt, m);
    const DayDressing dressing = buildDayDressing(rt, layout.layout);
    // Both sets arrive hidden; the manager gets the two roots so that the shift can deal with them
    // by day.
    m.day1_objects = dressing.day1;
    m.day2_objects = dressing.day2;
    gw::Intro& intro = buildIntro(rt, m, set, hud);
    m.intro = &intro;
    // The level box gives the ground plus its margin, the same bounds the layout's places were
    // checked against.
    buildWorld(rt, m, intro, set, *hud.canvas, ru, levelBox(layout.layout));
    applyTexts(rt, *hud.day);
    gw::DialogManager& dialog = buildDialogue(rt, *hud.canvas);
    intro.dialog = &dialog;
    // Comes after buildDialogue because the missions take the dialogue manager by reference.
    buildMissions(rt, hud, *rig.character, dialog, ru, levelBox(layout.layout));
    addLocalization(me, m, hud, dialog);
    rt.createEntity("AdManager").addComponent<gw::AdManager>();
    rt.createEntity("FrameRate").addComponent<gw::FrameRateManager>();
    rt.createEntity("RenderScale").addComponent<gw::RenderScaleSettings>();
    loadDay(rt, m);
    // Has to run before buildInterface, which places the tablet's vehicle camera at the first
    // entry of the manager's AllPoints; with an empty list that camera would be left out.
    buildVehicleLane(rt, m);
    const Interface ui = buildInterface(rt, m, hud, rig, set, ru);
    if (auto* loc = me.getComponent<gw::Localization>()) {
      loc->tab = ui.tablet.tab;
      loc->popup = ui.popup.popup;
    }
    buildMobileControls(rt, hud, rig, ui);
  });
  // Runs after the construct block, when the player's look settings, the subtitle scale and the
  // render scale components already exist.
  gw::applySettings(rt, gw::GameSettings::load(rt.prefs()));
}

// Call once before loading the scene. Unreadable texts do not stop the registration: the error is
// logged and the templates get default-constructed texts instead.
void registerGame(eng::Runtime& rt) {
  const gw::ShiftTextsLoad texts = gw::loadShiftTexts(rt.contentDir());
  if (!texts.ok()) eng::logError(texts.error);
  gw::registerShiftTemplates(rt, texts.ok() ? texts.texts : gw::ShiftTexts{});
  gw::registerSurvivorTemplate(rt);
  // Works on the survivor template registered by the line above, so the two must keep this order.
  dressSurvivorTemplate(rt);
  gw::registerTabTemplates(rt);
  rt.registerScene(kGameScene, [](eng::Runtime& r) { buildGame(r); });
}

}  // namespace scenes
