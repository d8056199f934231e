#include "scenes/game/mobile_hud.h"

#include <functional>
#include <string>

#include "engine/platform/system_info.h"
#include "engine/ui/touch_controls.h"
#include "engine/ui/ui.h"
#include "intro/intro.h"
#include "player/contact_tools.h"
#include "player/weapon_scanner.h"
#include "player/weapon_xray.h"
#include "ui/settings_users.h"
#include "ui/tab.h"

namespace scenes {
namespace {

constexpr eng::Color kControl{1, 1, 1, 0.35f};
constexpr eng::Color kKnob{1, 1, 1, 0.6f};
constexpr float kStickSize = 320;   // canvas units across the joystick
constexpr float kButtonSize = 190;  // canvas units across a tool button
// Touchpad axis per canvas unit of finger travel: half the screen's width turns about 180 degrees
// at the default sensitivity (0.5), as a mouse does on the desktop at 4 x the sensitivity.
constexpr float kLookPerUnit = 0.375f;

eng::Image& image(eng::Runtime& rt, eng::Entity& parent, const char* name, std::shared_ptr<eng::Sprite> sprite,
                  eng::Color color) {
  eng::RectTransform& r = eng::uiElement(rt, name, parent);
  r.stretch();
  auto& img = r.entity().addComponent<eng::Image>();
  img.setSprite(std::move(sprite));
  img.setColor(color);
  return img;
}

// The joystick at the lower left and, beneath it, the touchpad over the right part of the screen.
eng::Entity& buildSticks(eng::Runtime& rt, eng::Entity& canvas) {
  eng::RectTransform& root = eng::uiElement(rt, "MobileController", canvas);
  root.stretch();
  root.entity().setSiblingIndex(0);  // under the tool display, the prompts and the panels

  eng::RectTransform& pad = eng::uiElement(rt, "Touchpad", root.entity());
  pad.setAnchors({0.45f, 0}, {1, 1});
  pad.setSizeDelta({-40, -40});
  pad.setAnchoredPosition({-20, 0});
  auto& padImage = pad.entity().addComponent<eng::Image>();
  padImage.setSprite(eng::sprites::roundedOutline(24, 3));
  padImage.setColor({1, 1, 1, 0.1f});  // a faint frame: the look area
  auto& touchpad = pad.entity().addComponent<eng::OnScreenTouchpad>();
  touchpad.axisName = "Touchpad";
  touchpad.unitsToAxis = kLookPerUnit;

  eng::RectTransform& stick = eng::uiElement(rt, "Movement", root.entity());
  stick.place({0, 0}, {0.5f, 0.5f}, {380, 440}, {kStickSize, kStickSize});
  auto& ring = stick.entity().addComponent<eng::Image>();
  ring.setSprite(eng::sprites::ring(0.08f));
  ring.setColor(kControl);
  eng::RectTransform& knob = eng::uiElement(rt, "Knob", stick.entity());
  knob.place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kStickSize * 0.4f, kStickSize * 0.4f});
  auto& knobImage = knob.entity().addComponent<eng::Image>();
  knobImage.setSprite(eng::sprites::circle());
  knobImage.setColor(kKnob);
  knobImage.setRaycastTarget(false);
  auto& joystick = stick.entity().addComponent<eng::OnScreenJoystick>();
  joystick.axisName = "Movement";
  joystick.knob = &knob;
  return root.entity();
}

constexpr float kRingGap = 40;  // degrees

// A round button at the right edge: a ring that may spin, an icon, and the tap's action.
eng::Entity& toolButton(eng::Runtime& rt, eng::Entity& parent, const char* name, const char* icon, eng::Vec2 at,
                        bool spins, std::function<void()> tap) {
  eng::RectTransform& r = eng::uiElement(rt, name, parent);
  r.place({1, 0}, {0.5f, 0.5f}, at, {kButtonSize, kButtonSize});
  auto& back = r.entity().addComponent<eng::Image>();
  back.setSprite(eng::sprites::circle());
  back.setColor({0.05f, 0.07f, 0.08f, 0.45f});
  // A spinning ring has a gap, so its turn shows.
  const auto ringSprite = spins ? eng::sprites::ring(0.12f, kRingGap) : eng::sprites::ring(0.08f);
  eng::Image& ring = image(rt, r.entity(), "Ring", ringSprite, {0.55f, 0.95f, 0.7f, 1});
  ring.setRaycastTarget(false);
  eng::Image& mark = image(rt, r.entity(), "Icon", eng::sprites::icon(icon), {0.9f, 1, 0.95f, 1});
  mark.setRaycastTarget(false);
  mark.entity().getComponent<eng::RectTransform>()->stretch({45, 45, 45, 45});
  auto& button = r.entity().addComponent<eng::Button>();
  button.onClick().add(std::move(tap));
  auto& look = r.entity().addComponent<gw::ButtonMobile>();
  look.UIELements = {&ring.entity(), &mark.entity()};
  look.scaner = spins;
  look.Diactivate();
  r.entity().setActive(false);  // each tool shows its button while it is held
  return r.entity();
}

template <class Tool>
Tool* toolOf(const PlayerRig& rig, const char* id) {
  auto it = rig.tools.find(id);
  return it != rig.tools.end() && it->second ? it->second->getComponent<Tool>() : nullptr;
}

// Tapping a checkpoint prompt does what its key does.
void tappable(eng::Entity* prompt, std::function<void()> tap) {
  if (!prompt) return;
  prompt->addComponent<eng::Button>().onClick().add(std::move(tap));
}

// Touch play taps the prompts, so their key hints would name keys a phone does not have:
// "Open the gate  [E]" becomes "Open the gate".
void dropKeyHint(eng::Entity* prompt) {
  eng::Label* label = prompt ? prompt->getComponentInChildren<eng::Label>(true) : nullptr;
  if (!label) return;
  const std::string& text = label->text();
  const size_t hint = text.rfind("  [");
  if (hint != std::string::npos && text.back() == ']') label->setText(text.substr(0, hint));
}

}  // namespace

gw::Mobile& buildMobileControls(eng::Runtime& rt, const Hud& hud, const PlayerRig& rig, const Interface& ui) {
  eng::Entity& canvas = *hud.canvas;
  eng::Entity& sticks = buildSticks(rt, canvas);
  eng::Ref<gw::UIManager> uim = ui.ui;

  eng::RectTransform& pause = eng::uiElement(rt, "PauseMenuIcon", canvas);
  pause.place({1, 1}, {0.5f, 0.5f}, {-110, -110}, {130, 130});
  auto& pauseBack = pause.entity().addComponent<eng::Image>();
  pauseBack.setSprite(eng::sprites::circle());
  pauseBack.setColor({0.05f, 0.07f, 0.08f, 0.55f});
  image(rt, pause.entity(), "Icon", eng::sprites::icon("pause"), {1, 1, 1, 0.9f}).setRaycastTarget(false);
  pause.entity().addComponent<eng::Button>().onClick().add([uim] {
    if (uim) uim->ButtonMenu();
  });

  eng::RectTransform& buttons = eng::uiElement(rt, "MobileButtonRoot", canvas);
  buttons.stretch();
  eng::Ref<gw::WeaponScanner> scanner = toolOf<gw::WeaponScanner>(rig, "Scanner");
  eng::Ref<gw::WeaponXray> xray = toolOf<gw::WeaponXray>(rig, "Xray");
  eng::Ref<gw::WeaponHammer> hammer = toolOf<gw::WeaponHammer>(rig, "Hammer");
  const eng::Vec2 actionSpot{-240, 330};
  eng::Entity& scanButton = toolButton(rt, buttons.entity(), "ScannerButton", "dot", actionSpot, true, [scanner] {
    if (scanner) scanner->Swith();
  });
  eng::Entity& xrayButton = toolButton(rt, buttons.entity(), "XrayButton", "eye", actionSpot, true, [xray] {
    if (xray) xray->Swith();
  });
  eng::Entity& hitButton = toolButton(rt, buttons.entity(), "HammerButton", "warning", actionSpot, false, [hammer] {
    if (hammer) hammer->ButtonHit();
  });
  if (scanner) scanner->MobileButton = &scanButton;
  if (xray) xray->MobileButton = &xrayButton;
  if (hammer) {
    hammer->MobileButton = &hitButton;
    hitButton.getComponent<gw::ButtonMobile>()->Activate();  // an action button is always ready
  }
  if (rig.character) rig.character->MobileHudWeapon = &buttons.entity();
  if (uim) uim->MobileButtonRoot = &buttons.entity();

  tappable(hud.openGate, [uim] {
    if (uim) uim->NextButton();
  });
  tappable(hud.openTab, [uim] {
    if (uim) uim->Button_Tab();
  });
  tappable(hud.openMission, [uim] {
    if (uim) uim->Button_Mission();
  });

  eng::Entity& host = rt.createEntity("Mobile");
  host.setActive(false);
  auto& mobile = host.addComponent<gw::Mobile>();
  mobile.itsMobile = rt.system<gw::MobileRequest>().requested;
  mobile.onPhone = eng::isPhonePlatform();
  mobile.DefaultSens = gw::GameSettings::kDefaultSensitivity;
  mobile.controller = rig.controller;
  mobile.inv = rig.inventory;
  mobile.hands = rig.handsSmooth;
  mobile.uimanager = ui.ui;
  mobile.MobileController = &sticks;
  mobile.PauseMenuIcon = &pause.entity();
  mobile.MobileObjectsDisable = {hud.keyInput, hud.zoomInput};
  host.setActive(true);  // decides now, before any first frame

  // The phone flag of the components that read it from Mobile before their first frame.
  const bool phone = mobile.itsMobile;
  if (phone)
    for (eng::Entity* p : {hud.openGate, hud.openTab, hud.openMission}) dropKeyHint(p);
  if (ui.tablet.tab) ui.tablet.tab->mobile = phone;
  if (rig.player)
    if (auto* look = rig.player->getComponent<gw::PlayerSettings>()) look->mobile = phone;
  if (auto* intro = rt.findComponent<gw::Intro>()) intro->mobile = phone;
  if (scanner) scanner->getmobile = &mobile;
  if (xray) xray->getmobile = &mobile;
  if (hammer) hammer->getmobile = &mobile;
  return mobile;
}

}  // namespace scenes
