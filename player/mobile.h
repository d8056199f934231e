// Phone mode. Mobile decides, when the scene creates it, whether the game plays with touch controls
// (always on a phone; elsewhere when set in the scene or asked for with --mobile) and switches the
// player, the tools and the interface to them; it also owns the look sensitivity ("sensitivity").
// ButtonMobile is the look of one on-screen tool button: bright while its tool acts, dim while idle,
// and for a spinning button its first part turns while bright.
//
// Mobile's entity is built inactive and activated once configured, so its decision comes before
// any component's first frame.
#pragma once

#include <cstdint>
#include <vector>

#include "checkpoint/shift_links.h"
#include "engine/core/ref.h"
#include "engine/core/runtime.h"
#include "engine/ui/graphic.h"
#include "engine/ui/slider.h"
#include "player/tool_links.h"

namespace gw {

class PlayerController;
class Inventory;
class HandsSmooth;

// Asks the next scenes for phone mode on a desktop (the --mobile flag).
class MobileRequest : public eng::System {
 public:
  explicit MobileRequest(eng::Runtime&) {}
  bool requested = false;
};

class Mobile : public MobileLink {
 public:
  static constexpr float kDesktopLookScale = 4;  // desktop look speed per unit of sensitivity
  static constexpr int kPhoneFrameRate = 60;     // frames per second asked for on a phone
  static constexpr const char* kSensitivityKey = "sensitivity";

  eng::Ref<PlayerController> controller;
  eng::Ref<Inventory> inv;
  eng::Ref<HandsSmooth> hands;
  eng::Ref<UIManagerLink> uimanager;
  eng::Ref<eng::Entity> MobileController;  // root of the on-screen joystick and touchpad
  eng::Ref<eng::Entity> PauseMenuIcon;
  std::vector<eng::Ref<eng::Entity>> MobileObjectsDisable;  // desktop-only interface
  eng::Ref<eng::Slider> SliderSens;
  float DefaultSens = 0.5f;
  bool onPhone = false;  // the build runs on a phone; the scene sets it from the platform

  // State.
  float sensitivity = 0;

  void onCreate() override;
  void onUpdate() override;
  // Bound to the slider's change: takes its value, stores it and sets the look speed at once.
  void ChangeSensitivity();
  // Hooks a sensitivity slider built later (a settings panel) to this component.
  void bindSlider(eng::Slider& slider);

 private:
  void applyLookSpeed();
};

class ButtonMobile : public ButtonMobileLink {
 public:
  static constexpr uint8_t kBright = 255, kDim = 50;  // alpha of 255
  static constexpr float kSpinSpeed = -100;           // degrees per second about z

  std::vector<eng::Ref<eng::Entity>> UIELements;  // the images of the button; the first spins
  bool scaner = false;                            // spins while active

  // State.
  bool rotation = false;

  void Activate() override;
  void Diactivate() override;
  static void ChangeImageAlpha(uint8_t alphaValue, eng::Graphic& image);
  void onUpdate() override;

 private:
  void setAlpha(uint8_t a);
};

}  // namespace gw
