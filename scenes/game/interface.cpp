/*
 * Builds the second canvas, with tablet, pause menu and popup, and connects it to the shift, the
 * player and the guided intro. One render texture joins the two visitor cameras to the tablet: a
 * camera draws into it and the tablet displays it. The UIManager is created after the tablet and
 * before the menu and popup, which both need it. Tool pages come last among the panels, because
 * they are built inside the popup and stored in the inventory.
 */
#include "scenes/game/interface.h"

#include <map>

#include "engine/audio/audio_system.h"
#include "engine/audio/listener.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/ui/ui.h"
#include "intro/intro.h"
#include "player/mobile.h"
#include "ui/popup.h"
#include "ui/settings_users.h"
#include "ui/symptom_table.h"
#include "ui/tab.h"
#include "ui/ui_sounds.h"

namespace scenes {
namespace {

// Canvases are layered by this number, so these panels cover the prompts and the black screen of
// the other canvas.
constexpr int kInterfaceSortOrder = 10;  // above the checkpoint HUD

// A camera that looks at target from distance metres toward the player's spot, at height metres,
// drawing into screen; its entity stays off until the tablet opens.
eng::Entity& visitorCamera(eng::Runtime& rt, const char* name, eng::Vec3 target, eng::Vec3 toward, float distance,
                           float height, float lookHeight, eng::RenderTexturePtr screen) {
  // Only the horizontal direction counts, so the player's height cannot tilt the placement. For a
  // target at the origin and a player at (3, 5, 4) the direction is (0.6, 0, 0.8); at distance 2.4
  // and height 1.6 the camera stands at (1.44, 1.6, 1.92).
  eng::Vec3 dir = toward - target;
  dir.y = 0;
  // Normalizing a vector of length zero would give NaN positions, so a player standing on the
  // target's spot gets the x axis as direction.
  dir = glm::length(dir) > 0.01f ? glm::normalize(dir) : eng::Vec3(1, 0, 0);
  eng::Entity& e = rt.createEntity(name);
  e.transform().setPosition(target + dir * distance + eng::Vec3(0, height, 0));
  e.transform().lookAt(target + eng::Vec3(0, lookHeight, 0));
  auto& cam = e.addComponent<eng::Camera>();
  cam.fieldOfView = 45;
  cam.farClip = 200;
  // Both visitor cameras share this texture, so just one of them should be active at a time or
  // they would draw over each other.
  cam.targetTexture = screen;
  // Draws every layer except the tools and the player, which keeps the guard's own body and
  // equipment out of the tablet's picture.
  cam.cullingMask = ~((1u << kToolLayer) | (1u << kPlayerLayer));
  // The player's ears are off with its camera rig: the tablet's view hears the visitor instead.
  e.addComponent<eng::AudioListener>();
  e.setActive(false);
  return e;
}

// A refused table is no reason to stop the scene: the error is logged and the tablet is built with
// an empty list.
std::vector<gw::Symptomps> symptomEntries(eng::Runtime& rt) {
  gw::SymptomTableLoad table = gw::loadSymptomTable(rt.contentDir());
  if (table.ok()) return std::move(table.symptoms);
  eng::logError(table.error);
  eng::logError("the symptom table was refused; the tablet shows no entries");
  return {};
}

// Every tool's introduction gets its own pages, with the picture of the tool's icon; a tool offered
// on both day kinds shares them between its entries.
void addToolPages(eng::Runtime& rt, const gw::PopupPanel& panel, const PlayerRig& rig, gw::LocalizationLanguage lang) {
  if (!rig.inventory) return;
  // The page builder is told whether this is a phone, read once for all tools.
  const bool phone = rt.system<gw::MobileRequest>().requested;
  std::map<std::string, std::vector<eng::Ref<eng::Entity>>> pages;
  for (gw::Inventory::WeaponList& w : rig.inventory->weaponlist) {
    auto made = pages.find(w.id);
    if (made == pages.end()) {
      // A tool without an introduction is skipped and not remembered in the map, so an id that
      // appears in two entries is looked up and warned about twice. Its ObjectsToShow is left as
      // it was.
      const gw::ToolIntro* intro = gw::introOf(rig.toolIntros, w.id);
      if (!intro) {
        eng::logWarning("tools.json: the tool \"", w.id, "\" has no introduction; its popup shows no pages");
        continue;
      }
      // Stays an empty texture when the tool has no canvas icon or the icon holds no picture; the
      // pages are built either way.
      eng::UiTexture icon;
      if (w.CanvasIcon)
        if (auto* picture = w.CanvasIcon->getComponentInChildren<eng::RawImage>(true)) icon = picture->texture();
      made = pages.emplace(w.id, gw::buildToolPages(rt, panel, *intro, icon, lang, phone)).first;
    }
    // Entries with the same id receive references to the same page entities, not copies of the
    // pages.
    w.ObjectsToShow = made->second;
  }
}

}  // namespace

Interface buildInterface(eng::Runtime& rt, gw::Manager& m, const Hud& hud, const PlayerRig& rig,
                         const CheckpointSet& set, bool russian) {
  const gw::LocalizationLanguage lang = russian ? gw::LocalizationLanguage::Russian : gw::LocalizationLanguage::English;
  Interface out;
  // Buttons need an event system to get clicks; an existing one is reused so that input is not
  // handled twice.
  if (!eng::EventSystem::current(rt)) rt.createEntity("EventSystem").addComponent<eng::EventSystem>();
  eng::Entity& canvas = rt.createEntity("Interface");
  canvas.addComponent<eng::Canvas>().setSortOrder(kInterfaceSortOrder);
  out.canvas = &canvas;

  // Shared ownership: the tablet and the cameras each hold the texture, so it lives as long as any
  // of them does.
  auto screen = std::make_shared<eng::RenderTexture>(kScreenWidth, kScreenHeight);
  out.tablet = gw::buildTablet(rt, canvas, symptomEntries(rt), screen, lang);
  out.tablet.tab->manager = &m;

  auto& ui = m.entity().addComponent<gw::UIManager>();
  out.ui = &ui;
  ui.manager = &m;
  ui.character = rig.character;
  ui.inv = rig.inventory;
  ui.RootInteraction = hud.rootInteraction;
  ui.TabMenu = out.tablet.root;
  ui.Crosshair = &gw::buildCrosshair(rt, *hud.canvas);
  ui.CameraHolder = rig.cameraHolder;
  ui.WeaponRootCanvas = rig.weaponHudRoot;
  // Read once at build time. The cameras are placed from where the guard stands now and do not
  // follow later moves.
  const eng::Vec3 guard = rig.player->transform().position();
  // Without a human point there is nothing to look at, and the camera field stays at its default.
  // The same holds for the vehicle camera when the lane has given no first point.
  if (!set.humanPoints.empty())
    ui.CurrentSurvivorCamera = &visitorCamera(rt, "CurrentSurvivorCamera", set.humanPoints[0]->transform().position(),
                                              guard, 2.4f, 1.6f, 1.35f, screen);
  if (!m.AllPoints.empty() && m.AllPoints[0])
    ui.CurrentVehicleCamera = &visitorCamera(rt, "CurrentVehicleCamera", m.AllPoints[0]->transform().position(), guard,
                                             7.5f, 2.6f, 1.0f, screen);
  m.uimanager = &ui;
  rig.inventory->uimanager = &ui;

  // The handlers capture a Ref and test it, so a click after the UIManager is gone does nothing.
  out.tablet.liquidate->onClick().add([ref = eng::Ref<gw::UIManager>(&ui)] {
    if (ref) ref->Lickvid();
  });
  out.tablet.letThrough->onClick().add([ref = eng::Ref<gw::UIManager>(&ui)] {
    if (ref) ref->Skip();
  });

  // The guided first days switch the verdict buttons one at a time.
  if (auto* intro = m.intro ? dynamic_cast<gw::Intro*>(m.intro.get()) : nullptr) {
    intro->Licvidbutton = &out.tablet.liquidate->entity();
    intro->SafeButton = &out.tablet.letThrough->entity();
    const eng::Ref<gw::Intro> guided(intro);
    out.tablet.liquidate->onClick().add([guided] {
      if (guided) guided->PressedLickv();
    });
    out.tablet.letThrough->onClick().add([guided] {
      if (guided) guided->PressedSave();
    });
  }

  out.menu = gw::buildPauseMenu(rt, canvas, ui, lang);
  ui.Menu = out.menu.root;

  // Built once the tablet and the UIManager exist, since the popup is connected to both below.
  out.popup = gw::buildPopupPanel(rt, canvas, m.entity(), lang);
  gw::Popup& popup = *out.popup.popup;
  popup.uimanager = &ui;
  popup.inventory = rig.inventory;
  popup.tab = out.tablet.tab;
  popup.manager = &m;
  auto& audio = rt.system<eng::AudioSystem>();
  popup.clips = {audio.clip(gw::uisound::kPopupOpen), audio.clip(gw::uisound::kPopupPage),
                 audio.clip(gw::uisound::kPopupEnd)};
  out.tablet.tab->ChooseClip = audio.clip(gw::uisound::kTabletChoose);
  out.tablet.tab->SlideClip = audio.clip(gw::uisound::kTabletSlide);
  ui.PopupShowObj = out.popup.root;
  // Needs the finished popup as the parent of the pages and the inventory with its tool list
  // already filled.
  addToolPages(rt, out.popup, rig, lang);
  if (hud.day) hud.day->pop = &popup;

  auto& look = rig.player->addComponent<gw::PlayerSettings>();
  look.controller = rig.controller;
  if (hud.subtitles && hud.subtitles->Subtitle_Text) {
    auto& subs = hud.subtitles->entity().addComponent<gw::SubtitleScale>();
    subs.label = hud.subtitles->Subtitle_Text;
    // Remembers the unscaled font size, 40 as built by the HUD. This is right only because the
    // saved settings are applied after the whole scene is built; a size read after scaling would
    // be scaled again.
    subs.baseSize = hud.subtitles->Subtitle_Text->fontSize();
  }
  return out;
}

}  // namespace scenes
