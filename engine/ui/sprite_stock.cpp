/*
 * Paints the stock shapes in white, with black details in some icons. Each function makes its own
 * SpritePainter, draws on it and returns what finish() gives, so every call paints again and
 * yields a new sprite with a new id; only the table of icon painters is kept between calls.
 */
#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "engine/ui/sprite.h"

namespace eng::sprites {

namespace {

// The icon painters use fixed coordinates for a 64-pixel canvas, so a change here means redrawing
// them; circle() and ring() scale with it.
constexpr int kIcon = 64;  // pixels per icon side
const Color kWhite{1, 1, 1, 1};

void drawGear(SpritePainter& p) {
  const Vec2 c{32, 32};
  for (int i = 0; i < 8; ++i) {
    const float a = glm::radians(45.f * i);
    const Vec2 dir{std::cos(a), std::sin(a)};
    p.line(c + dir * 16.f, c + dir * 27.f, 9, kWhite);
  }
  p.strokeCircle(c, 21, 9, kWhite);
}

void drawEye(SpritePainter& p) {
  std::vector<Vec2> lid;
  for (int i = 0; i <= 32; ++i) {
    const float t = static_cast<float>(i) / 32;
    lid.push_back({4 + 56 * t, 32 + 18 * std::sin(t * glm::pi<float>())});
  }
  // The lower lid runs back from right to left to close the outline. It skips steps 32 and 0,
  // because the corners are already in the list from the upper lid.
  for (int i = 31; i > 0; --i) {
    const float t = static_cast<float>(i) / 32;
    lid.push_back({4 + 56 * t, 32 - 18 * std::sin(t * glm::pi<float>())});
  }
  p.fillPolygon(lid, kWhite);
  p.fillCircle({32, 32}, 11, Color{0, 0, 0, 1});
  p.fillCircle({32, 32}, 6, kWhite);
}

using Painter = void (*)(SpritePainter&);

// std::less<> lets icon() look up a string_view without building a std::string. The table is made
// on the first call.
const std::map<std::string, Painter, std::less<>>& iconTable() {
  static const std::map<std::string, Painter, std::less<>> table = {
      {"check",
       [](SpritePainter& p) {
         // y counts upwards, so this stroke descends to (27, 18) and the next one rises from the
         // same point; their round ends fill the joint.
         p.line({12, 33}, {27, 18}, 8, kWhite);
         p.line({27, 18}, {53, 46}, 8, kWhite);
       }},
      {"cross",
       [](SpritePainter& p) {
         p.line({14, 14}, {50, 50}, 8, kWhite);
         p.line({14, 50}, {50, 14}, 8, kWhite);
       }},
      {"arrow",
       [](SpritePainter& p) {
         p.fillPolygon({{8, 24}, {36, 24}, {36, 12}, {58, 32}, {36, 52}, {36, 40}, {8, 40}}, kWhite);
       }},
      {"play",
       [](SpritePainter& p) {
         p.fillPolygon({{18, 10}, {54, 32}, {18, 54}}, kWhite);
       }},
      {"pause",
       [](SpritePainter& p) {
         p.fillRoundedRect({{14, 10}, {27, 54}}, 3, kWhite);
         p.fillRoundedRect({{37, 10}, {50, 54}}, 3, kWhite);
       }},
      {"plus",
       [](SpritePainter& p) {
         p.line({32, 10}, {32, 54}, 9, kWhite);
         p.line({10, 32}, {54, 32}, 9, kWhite);
       }},
      {"minus",
       [](SpritePainter& p) {
         p.line({10, 32}, {54, 32}, 9, kWhite);
       }},
      {"eye", drawEye},
      {"gear", drawGear},
      {"warning",
       [](SpritePainter& p) {
         // The mark is painted in opaque black over the triangle, not cut out of it.
         p.fillPolygon({{32, 58}, {60, 8}, {4, 8}}, kWhite);
         p.line({32, 42}, {32, 24}, 6, Color{0, 0, 0, 1});
         p.fillCircle({32, 15}, 3.5f, Color{0, 0, 0, 1});
       }},
      {"dot",
       [](SpritePainter& p) {
         p.fillCircle({32, 32}, 12, kWhite);
       }},
  };
  return table;
}

}  // namespace

std::shared_ptr<Sprite> roundedRect(float radius) {
  // Leaves room for both corners and a small middle. Radius 12 gives a side of 28 and borders of
  // 13, so the corners stay whole inside the borders and a 2-pixel centre stretches.
  const int side = static_cast<int>(std::ceil(radius)) * 2 + 4;
  SpritePainter p(side, side);
  p.fillRoundedRect({Vec2(0), Vec2(static_cast<float>(side))}, radius, kWhite);
  const float b = side * 0.5f - 1;
  return p.finish(Vec4(b));
}

// Sized like roundedRect(), so equal radii give equal borders. With the default radius and width
// the centre holds nothing, and finish() sets emptyCentre.
std::shared_ptr<Sprite> roundedOutline(float radius, float width) {
  const int side = static_cast<int>(std::ceil(radius)) * 2 + 4;
  SpritePainter p(side, side);
  p.strokeRoundedRect({Vec2(0), Vec2(static_cast<float>(side))}, radius, width, kWhite);
  const float b = side * 0.5f - 1;
  return p.finish(Vec4(b));
}

std::shared_ptr<Sprite> circle() {
  SpritePainter p(kIcon, kIcon);
  // The radius stops a pixel short of the canvas edge to leave room for the soft rim.
  p.fillCircle(Vec2(kIcon * 0.5f), kIcon * 0.5f - 1, kWhite);
  return p.finish();
}

std::shared_ptr<Sprite> ring(float width, float gapDegrees) {
  SpritePainter p(kIcon, kIcon);
  const float r = kIcon * 0.5f - 1;
  if (gapDegrees > 0 && gapDegrees < 360) {
    // The round ends reach into the gap by half the stroke; open the arc that much further.
    const float ends = glm::degrees(r * width * 0.5f / (r - r * width * 0.5f));
    // With width 0.15 the ends take about 4.6 degrees, so a gap of 60 opens the arc by 34.6 on
    // each side of the top. The cap keeps a short arc of 2 degrees; past 180 the end would fall
    // before the start and strokeArc() would wrap round to a long arc.
    const float half = std::min(gapDegrees * 0.5f + ends, 179.f);
    p.strokeArc(Vec2(kIcon * 0.5f), r, r * width, 90 + half, 450 - half, kWhite);
  } else {
    p.strokeCircle(Vec2(kIcon * 0.5f), r, r * width, kWhite);
  }
  return p.finish();
}

std::shared_ptr<Sprite> icon(std::string_view name) {
  SpritePainter p(kIcon, kIcon);
  const auto& table = iconTable();
  if (auto it = table.find(name); it != table.end()) it->second(p);
  return p.finish();
}

}  // namespace eng::sprites
