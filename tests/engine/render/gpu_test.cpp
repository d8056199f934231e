// Drawing through a real GL context. The Gpu tests run in a child of this program under a virtual
// display (GpuUnderVirtualDisplay starts it); without GW_GPU_CHILD set they are skipped.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/core.h"
#include "engine/platform/platform.h"
#include "engine/render/effects/highlight.h"
#include "engine/render/gl/gl_resources.h"
#include "engine/render/render.h"
#include "tests/test_dir.h"

using namespace eng;

namespace {

constexpr int kW = 320, kH = 160;

bool inChild() { return std::getenv("GW_GPU_CHILD") != nullptr; }

// The window of the child process, kept for every test (a context may outlive a runtime).
Window* window() {
  static std::unique_ptr<Window> w = [] {
    std::string error;
    auto opened = Window::open({.title = "gpu test", .width = kW, .height = kH, .vsync = false}, error);
    if (!opened) ADD_FAILURE() << "no window: " << error;
    return opened;
  }();
  return w.get();
}

// A runtime drawing into the test window at its full resolution.
struct GpuRuntime {
  Runtime rt;
  RenderSystem& rs = rt.system<RenderSystem>();
  explicit GpuRuntime() {
    rs.setDynamicResolution(false);
    EXPECT_TRUE(rs.attachGpu());
    rs.setDrawableSize(kW, kH);
  }
  ~GpuRuntime() { rs.detachGpu(); }
  // Draws one frame and reads it back (RGBA rows bottom-up).
  std::vector<uint8_t> frame() {
    rt.frame(1 / 60.f);
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    EXPECT_TRUE(rs.readBackBuffer(px, w, h));
    EXPECT_EQ(w, kW);
    EXPECT_EQ(h, kH);
    return px;
  }
};

// Pixel (x, y) of a read-back frame, y counted from the top as the 2D layer does.
const uint8_t* at(const std::vector<uint8_t>& px, int x, int y) { return &px[(size_t(kH - 1 - y) * kW + x) * 4]; }

// The largest difference of a colour channel between two read-back frames (alpha left out).
int maxDiff(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  int m = 0;
  for (size_t i = 0; i < a.size(); ++i)
    if (i % 4 != 3) m = std::max(m, std::abs(int(a[i]) - int(b[i])));
  return m;
}

// A black quad of the given opacity over the whole window: a screen shade the renderer folds into the 3D.
void shadeScreen(RenderSystem& rs, float alpha) { rs.draw2d().rect({0, 0, float(kW), float(kH)}, {0, 0, 0, alpha}); }

// A camera at position looking at the origin, clearing to a solid colour.
Camera& solidCamera(Runtime& rt, Vec3 position, Color background) {
  Entity& e = rt.createEntity("Camera");
  e.transform().setPosition(position);
  e.transform().lookAt({0, 0, 0});
  Camera& camera = e.addComponent<Camera>();
  camera.clearMode = ClearMode::SolidColor;
  camera.background = background;
  return camera;
}

}  // namespace

TEST(Gpu, CoverageImagesAndTextDrawLikeTheirRgbaTwins) {
  if (!inChild()) GTEST_SKIP() << "runs under a virtual display from GpuUnderVirtualDisplay";
  ASSERT_TRUE(window());
  GpuRuntime g;
  // The same picture twice: coverage in one byte, and white RGBA with that coverage as alpha.
  const int n = 32;
  auto coverage = std::make_shared<Texture>(n, n, TextureFormat::Coverage8);
  auto rgba = std::make_shared<Texture>(n, n);
  for (auto* t : {coverage.get(), rgba.get()}) {
    t->setFilter(TextureFilter::Nearest);
    t->setWrap(TextureWrap::Clamp);
  }
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const float a = ((x / 4 + y / 4) % 2) ? float(x) / (n - 1) : 0.f;  // a checker of ramps and holes
      coverage->setPixel(x, y, {0.2f, 0.9f, 0.4f, a});                   // only the alpha is kept
      rgba->setPixel(x, y, {1, 1, 1, a});
    }
  EXPECT_EQ(coverage->pixels().size(), size_t(n * n));
  EXPECT_EQ(coverage->pixel(5, 0), rgba->pixel(5, 0));
  coverage->markChanged();
  rgba->markChanged();

  Draw2D& d = g.rs.draw2d();
  const Color background = Color::rgb(40, 60, 90);
  const Color tint = Color::rgb(250, 150, 40);
  d.rect({0, 0, float(kW), float(kH)}, background);
  d.image({16, 16, 128, 128}, coverage, tint);
  d.image({176, 16, 128, 128}, rgba, tint);
  const auto px = g.frame();

  int covered = 0, holes = 0;
  for (int y = 16; y < 144; ++y)
    for (int x = 16; x < 144; ++x) {
      const uint8_t* a = at(px, x, y);
      const uint8_t* b = at(px, x + 160, y);
      for (int c = 0; c < 3; ++c) ASSERT_NEAR(a[c], b[c], 1) << "at " << x << "," << y << " channel " << c;
      const uint8_t* bg = at(px, 2, 2);
      const bool sameAsBackground = a[0] == bg[0] && a[1] == bg[1] && a[2] == bg[2];
      holes += sameAsBackground;
      covered += !sameAsBackground && a[0] > a[1] && a[1] > a[2];  // the tint shows, not red or grey
    }
  EXPECT_GT(holes, 128 * 128 / 3) << "uncovered texels let the background through";
  EXPECT_GT(covered, 128 * 128 / 4) << "covered texels show the tint";

  // Text comes from a coverage atlas: it is drawn in its colour over the background.
  Font& font = g.rs.fonts().standard();
  ASSERT_EQ(font.atlas()->format(), TextureFormat::Coverage8);
  d.rect({0, 0, float(kW), float(kH)}, background);
  d.textLine("Gate closed", {20, 100}, 48, tint);
  const auto text = g.frame();
  int lit = 0;
  for (int y = 50; y < 110; ++y)
    for (int x = 20; x < 300; ++x) {
      const uint8_t* p = at(text, x, y);
      lit += p[0] >= 200 && p[0] > p[1] && p[1] > p[2];
    }
  EXPECT_GT(lit, 500) << "glyph insides are drawn in the text colour";
}

TEST(Gpu, ARendererGoingDeletesTheGlObjectsOfMeshesAndTexturesThatOutliveIt) {
  if (!inChild()) GTEST_SKIP() << "runs under a virtual display from GpuUnderVirtualDisplay";
  ASSERT_TRUE(window());
  // Held past the runtime, as caches and shared meshes of a finished benchmark case are.
  MeshPtr mesh = meshes::box({1, 1, 1});
  auto texture = std::make_shared<Texture>(8, 8);
  GLuint vertices = 0, image = 0;
  for (int round = 0; round < 3; ++round) {
    {
      GpuRuntime g;
      Entity& cam = g.rt.createEntity("Camera");
      cam.transform().setPosition({0, 0, -4});
      cam.transform().lookAt({0, 0, 0});
      cam.addComponent<Camera>();
      g.rt.createEntity("Box").addComponent<MeshRenderer>(mesh, makeMaterial({1, 1, 1, 1}, texture));
      g.frame();
      auto* m = static_cast<gl::MeshObjects*>(mesh->gpu().data.get());
      auto* t = static_cast<gl::TextureObjects*>(texture->gpu().data.get());
      ASSERT_TRUE(m && t) << "the box was drawn";
      vertices = m->vertices;
      image = t->texture;
      EXPECT_TRUE(glIsBuffer(vertices));
      EXPECT_TRUE(glIsTexture(image));
    }
    EXPECT_FALSE(glIsBuffer(vertices)) << "round " << round;
    EXPECT_FALSE(glIsTexture(image)) << "round " << round;
  }
}

// Under a pausing overlay the world picture is drawn once and then shown as it was kept: the held
// frame must look exactly like the live one, at full and at reduced 3D resolution, shade folded in.
TEST(Gpu, AHeldWorldPictureIsTheLivePictureAndIsDrawnAgainWhenTheViewChanges) {
  if (!inChild()) GTEST_SKIP() << "runs under a virtual display from GpuUnderVirtualDisplay";
  ASSERT_TRUE(window());
  GpuRuntime g;
  Entity& cam = solidCamera(g.rt, {0, 1, -4}, Color::rgb(30, 50, 80)).entity();
  g.rt.createEntity("Box").addComponent<MeshRenderer>(meshes::box({1, 1, 1}), makeMaterial({0.9f, 0.5f, 0.2f, 1}));
  Entity& glass = g.rt.createEntity("Glass");
  glass.transform().setPosition({0.4f, 0.2f, -1});
  auto seeThrough = makeMaterial({0.2f, 0.8f, 0.9f, 0.5f});
  seeThrough->transparent = true;
  glass.addComponent<MeshRenderer>(meshes::box({0.6f, 0.6f, 0.6f}), seeThrough);
  // Each frame the interface dims the screen (a black shade, folded into the 3D) under a panel.
  float dim = 0.4f;
  const auto frame = [&] {
    shadeScreen(g.rs, dim);
    g.rs.draw2d().rect({100, 40, 120, 80}, {0.1f, 0.1f, 0.1f, 0.8f});
    return g.frame();
  };
  for (float scale : {1.f, 0.5f}) {
    SCOPED_TRACE("scale " + std::to_string(scale));
    g.rs.setResolutionScale(scale);
    cam.transform().lookAt({0, 0, 0});
    const auto live = frame();
    EXPECT_FALSE(g.rs.showedHeldPicture());
    g.rs.holdWorldPicture(true);
    EXPECT_LE(maxDiff(frame(), live), 1) << "the frame that keeps the picture";
    EXPECT_FALSE(g.rs.showedHeldPicture());
    for (int i = 0; i < 2; ++i) {
      EXPECT_LE(maxDiff(frame(), live), 1) << "held frame " << i;
      EXPECT_TRUE(g.rs.showedHeldPicture());
    }
    // A fade over the held picture shades it as it is shown: the world is not drawn again.
    dim = 0.75f;
    const auto faded = frame();
    EXPECT_TRUE(g.rs.showedHeldPicture()) << "a change of shade keeps the picture";
    g.rs.holdWorldPicture(false);
    EXPECT_LE(maxDiff(faded, frame()), 2) << "the held picture faded as the live one";
    dim = 0.4f;
    g.rs.holdWorldPicture(true);
    frame();
    cam.transform().lookAt({1, 0.5f, 0});
    const auto turned = frame();
    EXPECT_FALSE(g.rs.showedHeldPicture()) << "a turned camera is drawn again at once";
    EXPECT_GT(maxDiff(turned, live), 40);
    EXPECT_LE(maxDiff(frame(), turned), 1);
    EXPECT_TRUE(g.rs.showedHeldPicture()) << "and the new picture is held";
    g.rs.holdWorldPicture(false);
    EXPECT_LE(maxDiff(frame(), turned), 1);
    EXPECT_FALSE(g.rs.showedHeldPicture()) << "released: live";
  }
}

// Under a shade that leaves an eighth of the brightness or less the world is drawn at half scale:
// the window shows the half-scale picture, shaded. A lighter shade leaves the full picture.
TEST(Gpu, AWorldUnderADeepShadeIsTheHalfScalePictureShaded) {
  if (!inChild()) GTEST_SKIP() << "runs under a virtual display from GpuUnderVirtualDisplay";
  ASSERT_TRUE(window());
  GpuRuntime g;
  solidCamera(g.rt, {0.3f, 1, -4}, Color::rgb(200, 210, 220));
  // Pale, so that the shaded pixels keep enough levels to tell the two scales apart at the edges.
  g.rt.createEntity("Box").addComponent<MeshRenderer>(meshes::box({1, 1, 1}), makeMaterial({0.1f, 0.9f, 0.2f, 1}));
  float dim = 0;
  const auto frame = [&] {
    if (dim > 0) shadeScreen(g.rs, dim);
    return g.frame();
  };
  const auto shaded = [](std::vector<uint8_t> px, float light) {
    for (size_t i = 0; i < px.size(); ++i)
      if (i % 4 != 3) px[i] = uint8_t(std::lround(px[i] * light));
    return px;
  };
  g.rs.setResolutionScale(eng::RenderSystem::kDimScale);
  const auto half = frame();
  g.rs.setResolutionScale(1);
  const auto full = frame();
  ASSERT_GT(maxDiff(shaded(half, 0.1f), shaded(full, 0.1f)), 5) << "the two scales differ along the box's edges";
  dim = 0.9f;
  EXPECT_LE(maxDiff(frame(), shaded(half, 0.1f)), 1);
  EXPECT_FLOAT_EQ(g.rs.frameScale(), eng::RenderSystem::kDimScale);
  EXPECT_FLOAT_EQ(g.rs.resolutionScale(), 1) << "the chosen scale stays";
  // Frames drawn dim say nothing of what the chosen scale costs: the dynamic scale waits them out.
  g.rs.setDynamicResolution(true);
  g.rs.setResolutionScale(0.6f);
  for (int i = 0; i < 200; ++i) g.rs.frameWorked(0.002f);
  EXPECT_FLOAT_EQ(g.rs.resolutionScale(), 0.6f);
  g.rs.setDynamicResolution(false);
  g.rs.setResolutionScale(1);
  dim = 0.8f;
  EXPECT_LE(maxDiff(frame(), shaded(full, 0.2f)), 1);
  EXPECT_FLOAT_EQ(g.rs.frameScale(), 1);
}

// A scene that opens black is drawn unseen on its second frame straight to the window and on its
// third through the reduced image, so both ways have their shaders when the black lifts; the first
// frame (the one a cold start waits for) and the later black ones draw nothing of it.
TEST(Gpu, AScenesBlackOpeningDrawsItUnseenBothWaysOnItsSecondAndThirdFrames) {
  if (!inChild()) GTEST_SKIP() << "runs under a virtual display from GpuUnderVirtualDisplay";
  ASSERT_TRUE(window());
  GpuRuntime g;
  solidCamera(g.rt, {0, 1, -4}, Color::rgb(30, 50, 80));
  g.rt.createEntity("Box").addComponent<MeshRenderer>(meshes::box({1, 1, 1}), makeMaterial({0.9f, 0.5f, 0.2f, 1}));
  std::vector<int> cameras;
  std::vector<float> scales;
  for (int i = 0; i < 5; ++i) {
    shadeScreen(g.rs, 1);
    const auto px = g.frame();
    EXPECT_EQ(maxDiff(px, std::vector<uint8_t>(px.size(), 0)), 0) << "frame " << i + 1 << " shows black";
    cameras.push_back(g.rs.stats().cameras);
    scales.push_back(g.rs.frameScale());
  }
  EXPECT_EQ(cameras, (std::vector<int>{0, 1, 1, 0, 0}));
  EXPECT_EQ(scales, (std::vector<float>{1, 1, eng::RenderSystem::kDimScale, 1, 1}));
}

TEST(Gpu, AHighlightOverThePictureInTheWindowHidesWhatTheSceneHidesAsTheOffscreenPictureDoes) {
  if (!inChild()) GTEST_SKIP() << "runs under a virtual display from GpuUnderVirtualDisplay";
  ASSERT_TRUE(window());
  GpuRuntime g;
  // Highlights are seen through the main camera.
  solidCamera(g.rt, {0, 0, -5}, Color::rgb(30, 50, 80)).entity().setTag(Camera::kMainTag);
  Entity& target = g.rt.createEntity("Target");
  target.addComponent<MeshRenderer>(meshes::box({1, 1, 1}), makeMaterial({0.3f, 0.6f, 0.3f, 1}));
  Highlight& highlight = target.addComponent<Highlight>();
  highlight.outlineColor = {1, 1, 0, 1};
  // A wall in front of the target's left half: the outline must not run round the hidden part.
  Entity& wall = g.rt.createEntity("Wall");
  wall.transform().setPosition({-0.6f, 0, -2});
  wall.addComponent<MeshRenderer>(meshes::box({1, 1.4f, 0.2f}), makeMaterial({0.5f, 0.2f, 0.6f, 1}));
  const auto outlined = [](const std::vector<uint8_t>& px) {
    int n = 0;
    for (size_t i = 0; i < px.size(); i += 4) n += px[i] > 200 && px[i + 1] > 200 && px[i + 2] < 60;
    return n;
  };
  g.rs.setResolutionScale(1);
  const auto window = g.frame();  // the picture and its highlight straight in the back buffer
  g.rs.holdWorldPicture(true);
  const auto offscreen = g.frame();  // the frame that keeps the picture draws it off-screen
  g.rs.holdWorldPicture(false);
  EXPECT_LE(maxDiff(window, offscreen), 1);
  wall.setActive(false);
  const auto whole = g.frame();
  EXPECT_GT(outlined(window), 20) << "the visible part is outlined";
  EXPECT_GT(outlined(whole), outlined(window) + 20) << "with the wall gone the outline runs all round";
  highlight.setEnabled(false);
  wall.setActive(true);
  EXPECT_EQ(outlined(g.frame()), 0);
}

namespace {

// The vignette by its definition: the pixel lies on the ring of rounded rectangles inset by `inset`
// (straight sides: the nearer edge; in a corner, the arc of radius r centred inset + r in from both
// sides), darkening with the square of how far the ring lies inside the reach; clear outside the
// outermost ring.
float vignetteFactor(float x, float y, float w, float h, float darkness, float reach, float r, float brightness) {
  const float ex = std::min(x, w - x), ey = std::min(y, h - y);
  float inset = std::min(ex, ey);
  const float disc = 2 * r * r - (ex - ey) * (ex - ey);
  if (disc >= 0) {
    const float centre = 0.5f * (ex + ey + std::sqrt(disc));
    if (ex <= centre && ey <= centre) inset = centre - r;
  }
  if (inset < 0) return brightness;
  const float t = std::max(1 - inset / reach, 0.f);
  return (1 - darkness * t * t) * brightness;
}

}  // namespace

TEST(Gpu, TheVignetteDarkensTheWorldAlongRoundedRingsAtFullAndReducedResolution) {
  if (!inChild()) GTEST_SKIP() << "runs under a virtual display from GpuUnderVirtualDisplay";
  ASSERT_TRUE(window());
  GpuRuntime g;
  Entity& cam = g.rt.createEntity("Camera");
  cam.transform().setPosition({0, 0, -2});
  cam.transform().lookAt({0, 0, 0});
  cam.addComponent<Camera>().clearMode = ClearMode::SolidColor;
  // An unlit wall filling the view: its colour is the vignette's factor times 0.8.
  auto wall = makeMaterial({0.8f, 0.8f, 0.8f, 1});
  wall->unlit = true;
  g.rt.createEntity("Wall").addComponent<MeshRenderer>(meshes::box({20, 20, 0.1f}), wall);
  const float darkness = 0.5f, reach = 120, corner = 50, brightness = 0.9f;
  for (float scale : {1.f, 0.5f}) {
    SCOPED_TRACE("scale " + std::to_string(scale));
    g.rs.setResolutionScale(scale);
    g.rs.frameEffects().vignette = {darkness, reach, corner, brightness};
    const auto px = g.frame();
    // The reduced picture is stretched with nearest pixels: each screen pixel shows the one it covers.
    const int w = int(kW * scale), h = int(kH * scale);
    int worst = 0, worstX = 0, worstY = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const int sx = std::min(int((x + 0.5f) * scale), w - 1), sy = std::min(int((y + 0.5f) * scale), h - 1);
        const float f = vignetteFactor(sx + 0.5f, sy + 0.5f, float(w), float(h), darkness, reach * scale,
                                       corner * scale, brightness);
        const int want = int(std::lround(0.8f * f * 255));
        const int got = px[(size_t(y) * kW + x) * 4];
        if (std::abs(got - want) > worst) worst = std::abs(got - want), worstX = x, worstY = y;
      }
    EXPECT_LE(worst, 1) << "at (" << worstX << ", " << worstY << ") from the bottom left";
    // The look itself: dark edges, a clear middle, and the corner outside the outermost ring clear.
    EXPECT_LT(px[(size_t(kH / 2) * kW + 0) * 4], 150);
    EXPECT_GT(px[(size_t(kH / 2) * kW + kW / 2) * 4], 170);
    EXPECT_GT(px[0], 180);
  }
}

// Fog is exponential-squared by the distance from the eye, over everything a lit surface shows
// (texture, lighting, emission); unlit surfaces are left clear. A wall seen square on from its axis
// has every vertex at the same distance, so its whole face takes one fog amount.
TEST(Gpu, FogHidesLitSurfacesByTheirDistanceAndLeavesUnlitOnesClear) {
  if (!inChild()) GTEST_SKIP() << "runs under a virtual display from GpuUnderVirtualDisplay";
  ASSERT_TRUE(window());
  GpuRuntime g;
  Entity& cam = g.rt.createEntity("Camera");
  cam.transform().setPosition({0, 0, -20});
  cam.transform().lookAt({0, 0, 0});
  cam.addComponent<Camera>().clearMode = ClearMode::SolidColor;
  MeshRenderer& wall =
      g.rt.createEntity("Wall").addComponent<MeshRenderer>(meshes::box({80, 80, 0.1f}), makeMaterial({1, 1, 1, 1}));
  const float corner = std::sqrt(40.f * 40 + 40.f * 40 + 19.95f * 19.95f);
  const Color fog{0.1f, 0.2f, 0.3f, 1};
  g.rs.settings().ambient = {1, 1, 1, 1};  // no lights: a lit surface shows its albedo
  struct Case {
    const char* name;
    Color albedo, emission, texture;  // texture alpha 0: untextured
    bool unlit;
    float density;  // 0: no fog
  };
  const Case cases[] = {
      {"plain", {0.7f, 0.4f, 0.2f, 1}, {0, 0, 0, 1}, {0, 0, 0, 0}, false, 0.012f},
      {"glowing", {0.5f, 0.3f, 0.2f, 1}, {0.3f, 0.2f, 0.1f, 1}, {0, 0, 0, 0}, false, 0.012f},
      {"textured", {0.9f, 0.8f, 0.6f, 1}, {0, 0, 0, 1}, {0.4f, 0.8f, 1, 1}, false, 0.015f},
      {"no fog", {0.7f, 0.4f, 0.2f, 1}, {0.1f, 0.1f, 0.1f, 1}, {0, 0, 0, 0}, false, 0},
      {"unlit", {0.6f, 0.5f, 0.4f, 1}, {0.2f, 0.1f, 0, 1}, {0, 0, 0, 0}, true, 0.015f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto m = makeMaterial(c.albedo, c.texture.a > 0 ? textures::checker(8, c.texture, c.texture) : nullptr);
    m->emission = c.emission;
    m->unlit = c.unlit;
    m->smoothness = 0;
    wall.setMaterial(m);
    g.rs.settings().fog = {c.density > 0, fog, c.density};
    const auto px = g.frame();
    const float clear = c.unlit || c.density <= 0 ? 1 : std::exp(-std::pow(c.density * corner, 2.f));
    const Color t = c.texture.a > 0 ? c.texture : Color{1, 1, 1, 1};
    const float shown[3] = {c.albedo.r * t.r + c.emission.r, c.albedo.g * t.g + c.emission.g,
                            c.albedo.b * t.b + c.emission.b};
    const float fogRgb[3] = {fog.r, fog.g, fog.b};
    int worst = 0;
    for (size_t i = 0; i < px.size(); ++i) {
      if (i % 4 == 3) continue;
      const int k = int(i % 4);
      const float want = std::min(shown[k] * clear + fogRgb[k] * (1 - clear), 1.f);
      worst = std::max(worst, std::abs(int(px[i]) - int(std::lround(want * 255))));
    }
    EXPECT_LE(worst, 1);
  }
}

// A pass of many batches is handed to a software rasteriser in parts while the rest is submitted: every
// box still shows its own colour in its own place, and boxes drawn in a later part behind earlier ones
// stay hidden where they should.
TEST(Gpu, APassOfManyBatchesDrawsEveryBoxInItsColourAndDepth) {
  if (!inChild()) GTEST_SKIP() << "runs under a virtual display from GpuUnderVirtualDisplay";
  ASSERT_TRUE(window());
  GpuRuntime g;
  Camera& camera = solidCamera(g.rt, {0, 0, -30}, Color::rgb(0, 0, 0));
  camera.fieldOfView = 15;  // from afar, so a far box shows beside its near one and not under the next
  struct Box {
    Vec3 centre;
    Color color;
  };
  std::vector<Box> nearBoxes, farBoxes;
  MeshPtr small = meshes::box({0.5f, 0.5f, 0.5f}), large = meshes::box({0.9f, 0.9f, 0.9f});
  // Near boxes on a 1 m grid, each in front of a larger far box of another colour: one material each,
  // so one draw each, nearest first.
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 10; ++col) {
      const int i = row * 10 + col;
      const Vec3 at{col - 4.5f, row - 1.f, 0};
      nearBoxes.push_back({at, Color::rgb(60 + 20 * (i % 10), 40 + 60 * row, 200)});
      farBoxes.push_back({at + Vec3(0, 0, 2), Color::rgb(250, 40 + 6 * i, 20)});
    }
  int n = 0;
  for (const auto* boxes : {&nearBoxes, &farBoxes})
    for (const Box& b : *boxes) {
      Entity& e = g.rt.createEntity("Box " + std::to_string(n++));
      e.transform().setPosition(b.centre);
      auto material = makeMaterial(b.color);
      material->unlit = true;
      e.addComponent<MeshRenderer>(boxes == &nearBoxes ? small : large, material);
    }
  const auto px = g.frame();
  EXPECT_GE(g.rs.stats().drawCalls, 60) << "one draw per box";
  const auto expectColour = [&](const Vec3& world, const Color& c, const std::string& what) {
    const Vec3 s = camera.worldToScreenPoint(world);
    const int x = int(s.x), y = int(s.y);
    ASSERT_TRUE(x >= 0 && x < kW && y >= 0 && y < kH) << what;
    const uint8_t* p = &px[(size_t(y) * kW + x) * 4];
    const float want[3] = {c.r, c.g, c.b};
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(p[k], want[k] * 255, 3) << what << " channel " << k;
  };
  for (size_t i = 0; i < nearBoxes.size(); ++i) {
    const std::string name = "box " + std::to_string(i);
    expectColour(nearBoxes[i].centre - Vec3(0, 0, 0.25f), nearBoxes[i].color, name + " in front");
    // Beside the near box on the side toward the middle of the view (perspective hides the outer side),
    // the far one's face shows.
    const float inward = nearBoxes[i].centre.x > 0 ? -0.38f : 0.38f;
    expectColour(farBoxes[i].centre + Vec3(inward, 0, -0.45f), farBoxes[i].color, name + " behind, beside it");
  }
}

// Each batch gets only the lights that reach one of its objects and light its layer: a row of boxes
// lit by short-range lamps (one of them not lighting every other box's layer) looks the same drawn as one
// instanced batch as drawn one batch each, and the lamps and the mask do show.
TEST(Gpu, LightsReachTheSameObjectsWhetherTheyAreDrawnAsOneBatchOrMany) {
  if (!inChild()) GTEST_SKIP() << "runs under a virtual display from GpuUnderVirtualDisplay";
  ASSERT_TRUE(window());
  std::vector<Vec3> boxFaces;  // screen points, bottom-up
  const auto draw = [&](bool oneBatch, uint32_t maskedLampMask) {
    GpuRuntime g;
    Camera& camera = solidCamera(g.rt, {0, 3, -12}, Color::rgb(0, 0, 0));
    const Color lampColours[] = {Color::rgb(255, 60, 40), Color::rgb(60, 255, 80), Color::rgb(70, 90, 255),
                                 Color::rgb(255, 220, 60), Color::rgb(255, 255, 255)};
    for (int i = 0; i < 5; ++i) {
      Entity& e = g.rt.createEntity("Lamp " + std::to_string(i));
      e.transform().setPosition({-5.f + 2.5f * i, 1.2f, -1.2f});
      Light& lamp = e.addComponent<Light>(LightType::Point);
      lamp.color = lampColours[i];
      lamp.intensity = 2;
      lamp.range = 2.8f;
      if (i == 2) lamp.cullingMask = maskedLampMask;
    }
    Entity& moon = g.rt.createEntity("Moon");
    moon.transform().lookAt(Vec3(0.3f, -1, 0.5f));
    moon.addComponent<Light>(LightType::Directional).intensity = 0.2f;
    MeshPtr box = meshes::box({0.8f, 0.8f, 0.8f});
    auto shared = makeMaterial(Color::rgb(200, 200, 200));
    for (int i = 0; i < 12; ++i) {
      Entity& e = g.rt.createEntity("Box " + std::to_string(i));
      e.transform().setPosition({-5.5f + i, 0, 0});
      if (i % 2) e.setLayer(3);
      e.addComponent<MeshRenderer>(box, oneBatch ? shared : makeMaterial(Color::rgb(200, 200, 200)));
    }
    auto px = g.frame();
    EXPECT_EQ(g.rs.stats().drawCalls, oneBatch ? 1 : 12);
    boxFaces.clear();
    for (int i = 0; i < 12; ++i) boxFaces.push_back(camera.worldToScreenPoint({-5.5f + i, 0, -0.4f}));
    return px;
  };
  const uint32_t notLayer3 = ~(1u << 3);
  const auto batched = draw(true, notLayer3), apart = draw(false, notLayer3);
  EXPECT_LE(maxDiff(batched, apart), 1) << "one batch or one each";
  EXPECT_GT(maxDiff(batched, draw(true, ~0u)), 40) << "the masked lamp leaves the boxes of layer 3 dark";
  // The lamps reach only the boxes near them: the first box is lit red, the seventh blue.
  const auto front = [&](int box) {  // the middle of the box's face toward the camera
    const Vec3 s = boxFaces[size_t(box)];
    return &batched[(size_t(s.y) * kW + size_t(s.x)) * 4];
  };
  EXPECT_GT(front(0)[0], 2 * front(0)[2]) << "red at the row's end";
  EXPECT_GT(front(6)[2], front(6)[0]) << "blue in its middle";
  EXPECT_LT(front(5)[2] + 30, front(6)[2]) << "but not on its neighbour of layer 3";
}

#ifdef GW_TEST_BINARY
TEST(Gpu, GpuUnderVirtualDisplay) {
  if (inChild()) GTEST_SKIP();
  if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  const TestDir dir("gw_gpu_test_");
  const auto log = dir / "log.txt";
  // Leak checking stays off in the child: the GL driver keeps allocations past exit.
  const std::string cmd = std::string("GW_GPU_CHILD=1 ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s \"-screen 0 ") +
                          std::to_string(kW) + "x" + std::to_string(kH) + "x24\" " + GW_TEST_BINARY +
                          " --gtest_filter='Gpu.*-Gpu.GpuUnderVirtualDisplay' > " + log.string() + " 2>&1";
  auto read = [&] {
    std::ifstream in(log);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  };
  // xvfb-run -a can lose the race for a display number to another run starting at the same moment.
  int status = std::system(cmd.c_str());
  for (int retry = 0; retry < 2 && status != 0 && read().find("Xvfb failed") != std::string::npos; ++retry)
    status = std::system(cmd.c_str());
  EXPECT_EQ(status, 0) << read();
  EXPECT_EQ(read().find("SKIPPED"), std::string::npos) << read();
}
#endif
