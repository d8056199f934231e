// The render part of the Sandbox: a night checkpoint yard of primitives under fog, sodium lamps,
// floodlights and a red warning beacon, a security camera feeding a monitor in the world, and an
// English and a Russian caption on screen.
#include <cmath>

#include "engine/core/core.h"
#include "engine/render/render.h"
#include "scenes/sandbox/demos.h"

namespace scenes {

namespace {

using eng::Color;
using eng::Vec3;

// Blinks a light and its glowing lens on a fixed period.
class Beacon : public eng::Component {
 public:
  // Keeps a plain pointer to the light, which has to outlive this component.
  Beacon(eng::Light& light, eng::MaterialPtr lens) : light_(&light), lens_(std::move(lens)) {}
  void onUpdate() override {
    // The state comes from the clock alone: the first 0.6 s of each 1.2 s are lit. At 2.5 s the
    // remainder is 0.1, so it is on; at 3.2 s it is 0.8, so it is off.
    const bool on = std::fmod(time().time(), 1.2) < 0.6;
    light_->intensity = on ? 2.5f : 0.f;
    lens_->emission = on ? Color{2.4f, 0.1f, 0.05f, 1} : Color{0.15f, 0, 0, 1};
  }

 private:
  eng::Light* light_;
  eng::MaterialPtr lens_;
};

// Draws the two caption lines on a dark translucent panel at the bottom-left of the screen.
class Caption : public eng::Component {
 public:
  void onLateUpdate() override {
    auto& d = runtime().system<eng::RenderSystem>().draw2d();
    const eng::Vec2 screen = input().screenSize();
    // Sizes are written for a screen 1080 high and scaled by height: at 720 the factor is 0.667
    // and the 860 wide panel becomes about 573. The size is read on each call, so the caption
    // follows a resized window.
    const float scale = screen.y / 1080.f;
    const eng::Rect2D panel{40 * scale, 40 * scale, 860 * scale, 150 * scale};
    d.rect(panel, {0.02f, 0.03f, 0.04f, 0.72f});
    d.rect({panel.x, panel.y, 6 * scale, panel.height}, {0.95f, 0.55f, 0.12f, 1});
    eng::TextStyle style;
    style.size = 40 * scale;
    style.color = {0.93f, 0.93f, 0.9f, 1};
    const eng::Rect2D lines{panel.x + 32 * scale, panel.y + 20 * scale, panel.width - 48 * scale,
                            panel.height - 40 * scale};
    d.text("Gatewatch: the night yard\nСтраж ворот: ночной двор", lines, style);
  }
};

// Builds props sharing meshes and materials, so the renderer can draw them instanced.
struct Yard {
  eng::Runtime& rt;
  eng::Entity& root;

  // Position and angles are relative to the parent, or to the root when none is given. The booth
  // window at {1.31, 0.3, 0} under the booth at {-6.5, 1.3, 6} ends up at {-5.19, 1.6, 6}.
  eng::Entity& prop(const char* name, eng::MeshPtr mesh, eng::MaterialPtr material, Vec3 position, Vec3 euler = Vec3(0),
                    eng::Entity* parent = nullptr) {
    eng::Entity& e = rt.createEntity(name, parent ? parent : &root);
    e.transform().setLocalPosition(position);
    e.transform().setLocalEulerAngles(euler);
    e.addComponent<eng::MeshRenderer>(std::move(mesh), std::move(material));
    return e;
  }

  eng::Light& light(const char* name, eng::LightType type, Color color, float intensity, float range, Vec3 position,
                    Vec3 target = Vec3(0, -1e3f, 0)) {
    return eng::addLight(rt, root, name, {type, color, intensity, range}, position, target);
  }
};

void buildGround(Yard& y) {
  auto asphalt = eng::makeMaterial(Color::rgb(150, 152, 158),
                                   eng::textures::noise(256, Color::rgb(70, 72, 76), Color::rgb(150, 152, 155), 16, 3));
  asphalt->textureScale = {10, 10};
  asphalt->smoothness = 0.7f;  // wet
  // Covers the same 80 by 80 area, centred on z = 8, as the physics demo's ground collider, whose
  // top is at y = 0; if one moves, the other has to follow.
  y.prop("Ground", eng::meshes::plane(80, 80, {}, 40, 40), asphalt, {0, 0, 8});
  auto paint = eng::makeMaterial(Color::rgb(200, 180, 60));
  auto stripe = eng::meshes::box({0.25f, 0.01f, 2.0f});
  for (int i = 0; i < 6; ++i) y.prop("Lane Mark", stripe, paint, {0, 0.005f, -6.f + i * 4.f});
}

void buildBlocks(Yard& y) {
  auto concrete = eng::makeMaterial(Color::rgb(185, 185, 180), eng::textures::grime(128, 0.6f, 5));
  concrete->smoothness = 0.1f;
  auto hazard = eng::makeMaterial(Color{1, 1, 1, 1},
                                  eng::textures::stripes(64, Color::rgb(220, 170, 30), Color::rgb(25, 25, 25), 3));
  auto block = eng::meshes::box({1.8f, 0.9f, 0.7f});
  // Two centimetres longer and deeper than the block, so its faces stand 1 cm proud; at equal size
  // the surfaces would coincide and flicker.
  auto band = eng::meshes::box({1.82f, 0.18f, 0.72f});
  for (int side = -1; side <= 1; side += 2)
    for (int i = 0; i < 5; ++i) {
      const Vec3 p{side * 3.4f, 0.45f, -4.f + i * 2.3f};
      // i % 3 - 1 runs -1, 0, 1, -1, 0, so the row at positive x is turned by -4, 0, 4, -4 and 0
      // degrees and the other row mirrors it.
      auto& b = y.prop("Concrete Block", block, concrete, p, {0, side * 4.f * (i % 3 - 1), 0});
      y.prop("Hazard Band", band, hazard, {0, 0.25f, 0}, Vec3(0), &b);
    }
}

void buildFence(Yard& y) {
  auto metal = eng::makeMaterial(Color::rgb(110, 115, 118), eng::textures::grime(64, 0.5f, 9));
  metal->smoothness = 0.5f;
  auto mesh = eng::makeMaterial(Color{1, 1, 1, 1}, eng::textures::chainLink(64, {0.75f, 0.77f, 0.78f, 1}));
  mesh->alphaTest = true;  // the thin panel box culls its back faces, so each panel is shaded once
  mesh->textureScale = {6, 4};
  auto post = eng::meshes::cylinder(0.06f, 3.0f, {}, 8);
  auto panel = eng::meshes::box({3.0f, 2.6f, 0.02f});
  for (int i = -5; i <= 5; ++i) {
    if (i == 0) continue;  // the gate opening
    y.prop("Fence Post", post, metal, {i * 3.f, 1.5f, 12});
    // Panel i covers the 3 m below x = 3i: i = 2 is centred on 4.5 and spans 3 to 6. Panels 0 and
    // 1 would close the stretch from -3 to 3, so both are left out and the 6 m gate bar fits
    // there.
    if (i != 1) y.prop("Fence Panel", panel, mesh, {i * 3.f - 1.5f, 1.4f, 12});
  }
  y.prop("Gate Bar", eng::meshes::box({6, 0.12f, 0.12f}, Color::rgb(230, 60, 40)), metal, {0, 1.1f, 12});
}

void buildBooth(Yard& y) {
  auto paint = eng::makeMaterial(Color::rgb(80, 105, 85), eng::textures::grime(128, 0.55f, 11));
  auto trim = eng::makeMaterial(Color::rgb(40, 42, 45));
  auto glass = eng::makeMaterial(Color{0.9f, 0.75f, 0.45f, 1});
  glass->emission = {0.55f, 0.42f, 0.2f, 1};
  // The parts below are placed from the booth's centre, 1.3 above the ground. The door, 2 high at
  // -0.3, thus reaches down to -1.3, the floor, and the roof at 1.4 rests on the walls.
  eng::Entity& booth = y.prop("Guard Booth", eng::meshes::box({2.6f, 2.6f, 2.4f}, {}, 4), paint, {-6.5f, 1.3f, 6});
  y.prop("Booth Roof", eng::meshes::box({3.0f, 0.2f, 2.8f}), trim, {0, 1.4f, 0}, Vec3(0), &booth);
  y.prop("Booth Window", eng::meshes::box({0.05f, 0.9f, 1.6f}), glass, {1.31f, 0.3f, 0}, Vec3(0), &booth);
  y.prop("Booth Door", eng::meshes::box({1.0f, 2.0f, 0.05f}), trim, {0.2f, -0.3f, -1.21f}, Vec3(0), &booth);
}

void buildLamps(Yard& y) {
  auto pole = eng::makeMaterial(Color::rgb(60, 62, 64));
  auto sodium = eng::makeMaterial(Color::rgb(255, 170, 80));
  sodium->emission = {0.3f, 0.15f, 0.05f, 1};
  sodium->unlit = true;
  auto poleMesh = eng::meshes::cylinder(0.09f, 6, {}, 8);
  auto head = eng::meshes::box({0.7f, 0.18f, 0.35f});
  // Points on the ground: the 6 m pole is raised by half its length, and the head and light are
  // shifted toward the lane from either side. The light hangs below the head so that it is not
  // inside it.
  const Vec3 spots[] = {{-4.5f, 0, -2}, {4.5f, 0, 3}, {-4.5f, 0, 9}, {4.5f, 0, 14}};
  for (const Vec3& s : spots) {
    y.prop("Lamp Pole", poleMesh, pole, s + Vec3(0, 3, 0));
    y.prop("Lamp Head", head, sodium, s + Vec3(s.x < 0 ? 0.3f : -0.3f, 6, 0));
    y.light("Sodium Lamp", eng::LightType::Point, Color::rgb(255, 150, 60), 5.f, 16,
            s + Vec3(s.x < 0 ? 0.4f : -0.4f, 5.6f, 0));
  }
  // Cold floodlight on the gate from the booth's mast.
  y.prop("Flood Mast", poleMesh, pole, {-8.5f, 3, 10});
  y.prop("Flood Head", eng::meshes::box({0.5f, 0.4f, 0.3f}), sodium, {-8.3f, 6.1f, 10});
  auto& flood =
      y.light("Floodlight", eng::LightType::Spot, Color::rgb(190, 215, 255), 14, 26, {-8.2f, 6, 10}, {0, 0, 10.5f});
  flood.spotAngle = 50;
  // Red warning beacon on the gate post.
  auto lens = eng::makeMaterial(Color::rgb(255, 40, 30));
  lens->unlit = true;
  auto& beaconHead = y.prop("Beacon", eng::meshes::sphere(0.14f, {}, 10, 6), lens, {3.2f, 3.15f, 12});
  auto& red = y.light("Warning Light", eng::LightType::Point, Color::rgb(255, 30, 20), 2.5f, 7, {3.2f, 3.0f, 11.7f});
  // Beacon rewrites the lens emission on every update, so this material is kept for the beacon
  // alone; a prop sharing it would blink too.
  beaconHead.addComponent<Beacon>(red, lens);
  // Faint moonlight so silhouettes read between the lamps.
  y.light("Moon", eng::LightType::Directional, Color::rgb(120, 140, 185), 0.45f, 0, Vec3(0), {0.35f, -0.55f, 0.75f});
}

// A security camera above the gate feeding a monitor beside the booth.
void buildMonitor(Yard& y) {
  auto feed = std::make_shared<eng::RenderTexture>(320, 240);
  eng::Entity& cam = y.rt.createEntity("Security Camera", &y.root);
  cam.transform().setPosition({3.5f, 5.5f, 15});
  cam.transform().lookAt({0, 0.5f, 4});
  auto& c = cam.addComponent<eng::Camera>();
  // The texture ties the two halves together: this camera draws into it instead of the screen, and
  // the monitor's material shows it.
  c.targetTexture = feed;
  c.fieldOfView = 70;
  c.farClip = 40;
  c.frameInterval = 2;  // a security feed at half the frame rate
  auto housing = eng::makeMaterial(Color::rgb(35, 36, 38));
  auto screen = eng::makeMaterial(Color{0.75f, 1.0f, 0.8f, 1}, feed);  // green-tinted CCTV picture
  screen->unlit = true;
  eng::Entity& stand =
      y.prop("Monitor", eng::meshes::box({1.5f, 1.1f, 0.3f}), housing, {-3.9f, 1.75f, 4.6f}, {0, -35, 0});
  // Lies on the housing's front face, which is at z = -0.15: the 0.02 thick screen spans -0.17 to
  // -0.15. Its 1.3 by 0.95 is close to the feed's 4:3, so the picture is hardly stretched.
  y.prop("Monitor Screen", eng::meshes::box({1.3f, 0.95f, 0.02f}), screen, {0, 0, -0.16f}, Vec3(0), &stand);
  y.prop("Monitor Stand", eng::meshes::box({0.15f, 1.2f, 0.15f}), housing, {0, -1.15f, 0}, Vec3(0), &stand);
}

}  // namespace

void buildRenderDemo(eng::Runtime& rt) {
  // These settings belong to the render system, not to the demo's root, so ambient and fog apply
  // to the whole scene.
  auto& settings = rt.system<eng::RenderSystem>().settings();
  settings.ambient = {0.07f, 0.08f, 0.11f, 1};
  settings.fog = {true, {0.045f, 0.05f, 0.065f, 1}, 0.045f};

  eng::Entity& root = rt.createEntity("Render Demo");
  Yard yard{rt, root};
  buildGround(yard);
  buildBlocks(yard);
  buildFence(yard);
  buildBooth(yard);
  buildLamps(yard);
  buildMonitor(yard);

  eng::Entity& main = rt.createEntity("Main Camera");
  // The audio demo looks for this tag to put its listener on the camera, which works only if the
  // camera exists by then; otherwise it makes a listener entity of its own.
  main.setTag(eng::Camera::kMainTag);
  // The animation demo's guard point repeats x = 1.2 and z = -9.5, so that the survivor faces the
  // camera when it speaks; keep the two in step.
  main.transform().setPosition({1.2f, 2.1f, -9.5f});
  main.transform().lookAt({-0.5f, 1.2f, 6});
  auto& cam = main.addComponent<eng::Camera>();
  cam.fieldOfView = 60;
  cam.farClip = 200;
  main.addComponent<Caption>();
}

}  // namespace scenes
