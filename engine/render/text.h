// Text: fonts found through fontconfig, glyph metrics and bitmaps from FreeType, UTF-8 layout with
// wrapping and alignment. Measurement needs no GL context, so UI layout works in headless runs.
//
//   eng::Font& font = runtime.system<eng::Fonts>().standard();      // DejaVu Sans
//   float w = font.preferredWidth("Страж ворот", 32);                // pixels
//   eng::TextLayout l = font.layout(text, style, 400);             // wrapped at 400 px
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/runtime.h"
#include "engine/render/texture.h"

namespace eng {

enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };

struct TextStyle {
  float size = 24;  // pixels per em
  Color color{1, 1, 1, 1};
  TextAlign align = TextAlign::Left;
  TextVAlign valign = TextVAlign::Top;
  bool wrap = true;       // break lines at the box width
  float lineSpacing = 1;  // multiple of the font's line height
  std::string font;       // family name; empty: the standard face
};

// One glyph placed by a layout, relative to the top-left corner of the text box, y down.
struct PlacedGlyph {
  char32_t code;
  Vec2 pen;  // pixels: x of the glyph origin, y of the baseline below the box top
};

struct TextLayout {
  std::vector<PlacedGlyph> glyphs;
  std::vector<float> lineWidths;  // pixels
  Vec2 size{0, 0};                // pixels: widest line, total height
  float lineHeight = 0;           // pixels between baselines
  int pixelSize = 0;              // the integer size glyphs were taken at
};

// Decodes UTF-8; malformed bytes read as U+FFFD.
std::u32string utf8Codepoints(std::string_view text);

// A glyph bitmap placed in its font's atlas.
struct AtlasGlyph {
  Vec2 offset{0, 0};  // pixels from the pen (x right, y up) to the bitmap's bottom-left corner
  Vec2 size{0, 0};    // pixels
  Vec2 uv0{0, 0}, uv1{0, 0};
};

class Font {
 public:
  // Opens the face file; check ok() afterwards.
  Font(void* library, const std::string& file);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  bool ok() const { return face_ != nullptr; }
  const std::string& file() const { return file_; }

  // Horizontal advance of one character, pixels.
  float advance(char32_t code, float size);
  // Distance between baselines, and the ascent above the baseline, pixels.
  float lineHeight(float size);
  float ascender(float size);
  // Width of the widest line when nothing wraps, pixels.
  float preferredWidth(std::string_view utf8, float size);
  // Width and height of the text when wrapped at wrapWidth (0: no wrapping), pixels.
  Vec2 measure(std::string_view utf8, float size, float wrapWidth = 0);
  // Lines and glyph positions; wrapWidth 0 or style.wrap false keeps lines whole. Alignment is
  // applied inside boxWidth (the widest line when boxWidth is 0).
  TextLayout layout(std::string_view utf8, const TextStyle& style, float boxWidth);

  // The glyph's bitmap, rasterised into the atlas on first use.
  const AtlasGlyph& atlasGlyph(char32_t code, int pixelSize);
  const std::shared_ptr<Texture>& atlas() const { return atlas_; }

 private:
  struct Metrics {
    float advance;
  };
  static uint64_t key(char32_t code, int px) { return (uint64_t(px) << 32) | code; }
  void setSize(int px);
  const Metrics& metrics(char32_t code, int px);
  void clearAtlas();

  std::string file_;
  void* face_ = nullptr;  // FT_Face, kept out of the header
  int currentPx_ = 0;
  std::unordered_map<uint64_t, Metrics> metrics_;
  std::unordered_map<int, Vec2> lineMetrics_;  // px -> (line height, ascender)
  std::unordered_map<uint64_t, AtlasGlyph> glyphs_;
  std::shared_ptr<Texture> atlas_;
  int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;  // atlas packing cursor, pixels
};

// The font library of a runtime: runtime.system<Fonts>().
class Fonts : public System {
 public:
  static constexpr const char* kStandard = "DejaVu Sans";
  static constexpr const char* kTypewriter = "DejaVu Sans Mono";

  explicit Fonts(Runtime& runtime);
  ~Fonts() override;

  // The face fontconfig picks for the family (empty: the standard face); nullptr if none opens.
  Font* get(std::string_view family = {});
  // The standard face; when no font file opens at all, a face that measures every text as empty.
  Font& standard();

 private:
  void* library_ = nullptr;  // FT_Library
  std::unordered_map<std::string, std::unique_ptr<Font>> byFile_;
  std::unordered_map<std::string, Font*> byFamily_;
};

}  // namespace eng
