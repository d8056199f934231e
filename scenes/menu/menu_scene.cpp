#include "scenes/menu/menu_scene.h"

#include "engine/anim/humanoid.h"
#include "engine/anim/look.h"
#include "engine/anim/shapes.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/listener.h"
#include "engine/core/log.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/render/effects/screen_effects.h"
#include "frontend/frame_rate_manager.h"
#include "frontend/localization.h"
#include "frontend/main_menu.h"
#include "frontend/render_scale.h"
#include "scenes/game/layout.h"
#include "scenes/game/set.h"
#include "ui/settings.h"

namespace scenes {
namespace {

// The view from the road: the booth behind, the character at the inspection point.
const eng::Vec3 kCameraPos{830.4f, 13.55f, -1510.4f};
const eng::Vec3 kLookAt{824.4f, 13.1f, -1514.4f};
const eng::Vec3 kDudePos{826.5f, 12.f, -1512.5f};

// The menu opens out of black: its first frame is black and quick to show, the scene is drawn unseen
// on the next one, and then it fades in.
class OpeningFade : public eng::Component {
 public:
  static constexpr float kSeconds = 0.4f;
  eng::Ref<eng::ScreenFade> fade;
  void onUpdate() override {
    if (fade && ++frames_ == 2) fade->fadeIn(kSeconds);
  }

 private:
  int frames_ = 0;
};

void camera(eng::Runtime& rt) {
  eng::Entity& eyes = rt.createEntity("Main Camera");
  eyes.setTag(eng::Camera::kMainTag);
  eyes.transform().setPosition(kCameraPos);
  eyes.transform().lookAt(kLookAt);
  auto& cam = eyes.addComponent<eng::Camera>();
  cam.fieldOfView = 50;
  cam.farClip = 300;
  eyes.addComponent<eng::AudioListener>();
  auto& black = eyes.addComponent<eng::ScreenFade>();
  black.setAmount(1);
  eyes.addComponent<OpeningFade>().fade = &black;
}

eng::ShapeWeights* menuCharacter(eng::Runtime& rt) {
  eng::Entity& dude = eng::buildHumanoid(rt, nullptr, "MenuDude");
  dude.transform().setPosition(kDudePos);
  eng::Vec3 toCamera = kCameraPos - kDudePos;
  toCamera.y = 0;
  dude.transform().lookAt(kDudePos + toCamera);
  if (auto* look = dude.getComponent<eng::CharacterLook>()) look->randomize();
  return dude.getComponent<eng::ShapeWeights>();
}

}  // namespace

void buildMenu(eng::Runtime& rt) {
  rt.system<eng::PhysicsWorld>();
  auto& audio = rt.system<eng::AudioSystem>();
  // The stored volumes and display settings (the frame pacer below keeps vertical sync as chosen).
  gw::applySettings(rt, gw::GameSettings::load(rt.prefs()));
  rt.construct([&] {
    const LayoutLoad layout = loadLayout(rt.contentDir());
    if (layout.ok())
      buildSet(rt, layout.layout);
    else
      eng::logError(layout.error, "; the menu is shown without the checkpoint behind it");
    camera(rt);
    rt.createEntity("FrameRate").addComponent<gw::FrameRateManager>();
    rt.createEntity("RenderScale").addComponent<gw::RenderScaleSettings>();

    eng::Entity& me = rt.createEntity("MainMenu");
    auto& aus = me.addComponent<eng::AudioSource>();
    // MainMenu first: it stores the first day before the localisation fills the labels with it.
    auto& menu = me.addComponent<gw::MainMenu>();
    auto& loc = me.addComponent<gw::Localization>();
    menu.aus = &aus;
    menu.LaughtClips = audio.clips("laugh");
    menu.dude = menuCharacter(rt);
    loc.MainMenu = true;
    loc.menu = &menu;
    buildMenuUi(rt, menu, loc);
  });
}

void registerMenu(eng::Runtime& rt) {
  rt.registerScene(kMenuScene, [](eng::Runtime& r) { buildMenu(r); });
}

}  // namespace scenes
