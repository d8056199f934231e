/*
 * Sets up touch play once, in onCreate, by writing flags into the controller, inventory and
 * interface, and keeps the look sensitivity in step between prefs, slider and controller. A slider
 * change runs ChangeSensitivity, which stores the value and passes it on through applyLookSpeed.
 * ButtonMobile separately brightens or dims its images and spins the first one.
 */
#include "player/mobile.h"

#include <cmath>

#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/platform/display.h"
#include "player/hands_motion.h"
#include "player/inventory.h"
#include "player/player_controller.h"

namespace gw {

void Mobile::onCreate() {
  eng::Prefs& p = prefs();
  if (!p.has(kSensitivityKey)) p.setFloat(kSensitivityKey, DefaultSens);
  sensitivity = p.getFloat(kSensitivityKey, DefaultSens);
  // Without notification, so filling in the stored value does not come back as a user change and
  // get saved again.
  if (SliderSens) SliderSens->setValueWithoutNotify(sensitivity);

  if (onPhone) itsMobile = true;
  if (!itsMobile) {
    if (MobileController) MobileController->setActive(false);
    if (PauseMenuIcon) PauseMenuIcon->setActive(false);
    applyLookSpeed();
    return;
  }
  if (onPhone) runtime().system<eng::Display>().targetFrameRate = kPhoneFrameRate;
  if (MobileController) MobileController->setActive(true);
  if (controller) controller->itsMobile = true;
  applyLookSpeed();
  if (hands) hands->setEnabled(false);
  if (controller) controller->EnableZoom = false;
  if (inv) inv->mobile = true;
  for (const auto& e : MobileObjectsDisable)
    if (e) e->setActive(false);
  if (uimanager) uimanager->mobile = true;
  eng::logInfo("phone mode: touch controls on");
}

void Mobile::onUpdate() {
  if (!itsMobile) return;
  // Repeated each frame because PlayerController::onStart locks and hides the cursor, which would
  // undo a single call made earlier.
  input().setCursorLocked(false);
  input().setCursorVisible(true);
}

void Mobile::ChangeSensitivity() {
  if (!SliderSens) return;
  sensitivity = SliderSens->value();
  prefs().setFloat(kSensitivityKey, sensitivity);
  applyLookSpeed();
}

void Mobile::bindSlider(eng::Slider& slider) {
  SliderSens = &slider;
  slider.setValueWithoutNotify(sensitivity);
  eng::Ref<Mobile> self = this;
  slider.onValueChanged().add([self](float) {
    if (self) self->ChangeSensitivity();
  });
}

void Mobile::applyLookSpeed() {
  // At sensitivity 0.5 a desktop gets a look speed of 2 and a phone 0.5.
  if (controller) controller->lookSpeed = itsMobile ? sensitivity : kDesktopLookScale * sensitivity;
}

void ButtonMobile::Activate() {
  setAlpha(kBright);
  if (scaner) rotation = true;
}

void ButtonMobile::Diactivate() {
  setAlpha(kDim);
  if (scaner) rotation = false;
}

void ButtonMobile::ChangeImageAlpha(uint8_t alphaValue, eng::Graphic& image) {
  eng::Color c = image.color();
  // Snaps the colour channels to steps of 1/255, so 0.5 becomes 128/255; an alpha of 50 becomes
  // about 0.196.
  auto byte = [](float v) { return std::round(v * 255.f) / 255.f; };
  image.setColor({byte(c.r), byte(c.g), byte(c.b), alphaValue / 255.f});
}

void ButtonMobile::setAlpha(uint8_t a) {
  for (const auto& e : UIELements) {
    if (!e) continue;
    if (auto* g = e->getComponent<eng::Graphic>()) ChangeImageAlpha(a, *g);
  }
}

void ButtonMobile::onUpdate() {
  if (!rotation || UIELements.empty() || !UIELements.front()) return;
  UIELements.front()->transform().rotate({0, 0, kSpinSpeed * time().deltaTime()});
}

}  // namespace gw
