/*
 * Turns UTF-8 text into placed glyphs and draws their shapes, when asked for, into one atlas
 * texture per font. A family name is matched to a file through fontconfig, and families that match
 * the same file share one font. Layout needs only the glyph advances and line metrics; the atlas
 * is filled separately, glyph by glyph. Both work through a single FreeType face, which has one
 * pixel size at a time, so each load from it sets the size first. Results are cached by whole
 * pixel size.
 */
#include "engine/render/text.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace eng {

namespace {

constexpr int kAtlasSize = 1024;  // pixels per side
constexpr char32_t kReplacement = 0xFFFD;

FT_Face asFace(void* f) { return static_cast<FT_Face>(f); }

// Sizes are rounded to whole pixels before they reach FreeType or a cache, so 13.6 and 14.2 share
// the entries of 14; anything smaller becomes 1.
int pixelSizeOf(float size) { return std::max(1, static_cast<int>(std::lround(size))); }

// Path of the file fontconfig matches for the family, or empty.
std::string matchFontFile(const std::string& family) {
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) return {};
  std::string file;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
  // Both substitutions must come before the match: they apply the configured aliases and fill in
  // what the name leaves open. The match is the nearest font, which may belong to another family.
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
    FcChar8* path = nullptr;
    // The path belongs to the matched pattern, so it is copied before that is destroyed.
    if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) file = reinterpret_cast<char*>(path);
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  FcConfigDestroy(config);
  return file;
}

}  // namespace

// A malformed or cut-off sequence gives one replacement character and skips a single byte, so
// decoding picks up again at the next valid lead byte.
std::u32string utf8Codepoints(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    if (extra < 0 || (extra > 0 && i + extra >= text.size())) {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    // The mask keeps the lead byte's payload bits and each following byte adds six more: C3 A9
    // gives 3, then 3 * 64 + 41 = 233, which is U+00E9.
    char32_t code = extra == 0 ? b : b & (0x3F >> extra);
    bool valid = true;
    for (int k = 1; k <= extra; ++k) {
      const auto c = static_cast<unsigned char>(text[i + k]);
      if ((c >> 6) != 2) valid = false;
      code = (code << 6) | (c & 0x3F);
    }
    if (!valid) {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    out.push_back(code);
    i += extra + 1;
  }
  return out;
}

Font::Font(void* library, const std::string& file) : file_(file) {
  FT_Face face = nullptr;
  if (library && !file.empty() && FT_New_Face(static_cast<FT_Library>(library), file.c_str(), 0, &face) == 0)
    face_ = face;
  atlas_ = std::make_shared<Texture>(kAtlasSize, kAtlasSize, TextureFormat::Coverage8);
  atlas_->setWrap(TextureWrap::Clamp);
  clearAtlas();
}

Font::~Font() {
  if (face_) FT_Done_Face(asFace(face_));
}

void Font::setSize(int px) {
  if (px == currentPx_ || !face_) return;
  FT_Set_Pixel_Sizes(asFace(face_), 0, px);
  currentPx_ = px;
}

// FreeType advances are in 64ths of a pixel, so 640 means 10. A glyph that fails to load is cached
// with a zero advance and not tried again.
const Font::Metrics& Font::metrics(char32_t code, int px) {
  auto it = metrics_.find(key(code, px));
  if (it != metrics_.end()) return it->second;
  Metrics m{0};
  if (face_) {
    setSize(px);
    if (FT_Load_Char(asFace(face_), code, FT_LOAD_DEFAULT) == 0) m.advance = asFace(face_)->glyph->advance.x / 64.f;
  }
  return metrics_.emplace(key(code, px), m).first->second;
}

float Font::advance(char32_t code, float size) { return metrics(code, pixelSizeOf(size)).advance; }

float Font::lineHeight(float size) {
  const int px = pixelSizeOf(size);
  auto it = lineMetrics_.find(px);
  if (it == lineMetrics_.end()) {
    // x holds the line height and y the ascender; both stay zero without a face.
    Vec2 v{0, 0};
    if (face_) {
      setSize(px);
      const FT_Size_Metrics& sm = asFace(face_)->size->metrics;
      v = {sm.height / 64.f, sm.ascender / 64.f};
    }
    it = lineMetrics_.emplace(px, v).first;
  }
  return it->second.x;
}

float Font::ascender(float size) {
  // Called for its side effect: it fills the cache entry read on the next line.
  lineHeight(size);
  return lineMetrics_[pixelSizeOf(size)].y;
}

float Font::preferredWidth(std::string_view utf8, float size) {
  TextStyle style;
  style.size = size;
  style.wrap = false;
  return layout(utf8, style, 0).size.x;
}

Vec2 Font::measure(std::string_view utf8, float size, float wrapWidth) {
  TextStyle style;
  style.size = size;
  style.wrap = wrapWidth > 0;
  return layout(utf8, style, wrapWidth).size;
}

TextLayout Font::layout(std::string_view utf8, const TextStyle& style, float boxWidth) {
  TextLayout out;
  out.pixelSize = pixelSizeOf(style.size);
  out.lineHeight = lineHeight(style.size) * style.lineSpacing;
  // Zero means no wrapping. The box width still counts for alignment when wrapping is off.
  const float limit = style.wrap && boxWidth > 0 ? boxWidth : 0;
  const std::u32string text = utf8Codepoints(utf8);
  if (text.empty()) return out;

  // Break into lines: at newlines, and at the last space before the limit (or mid-word if none).
  struct Line {
    size_t begin, end;
    float width;
  };
  std::vector<Line> lines;
  size_t begin = 0;
  // Using <= gives text that ends in a newline its last, empty line; the final line sets next past
  // the size to stop the loop.
  while (begin <= text.size()) {
    float width = 0, widthAtSpace = 0;
    size_t end = begin, lastSpace = std::string::npos;
    while (end < text.size() && text[end] != U'\n') {
      const float a = metrics(text[end], out.pixelSize).advance;
      // The end > begin test lets a line take at least one character even when it is wider than
      // the limit, so the loop moves on.
      if (limit > 0 && width + a > limit && end > begin) break;
      if (text[end] == U' ') lastSpace = end, widthAtSpace = width;
      width += a;
      ++end;
    }
    size_t next = end;
    if (end < text.size() && text[end] == U'\n') {
      next = end + 1;
    } else if (end < text.size()) {  // wrapped
      // With advances of 10 and a limit of 45, "ab cd" stops at d; the line is cut back to "ab",
      // width 20, and the next starts at c, as the spaces at the break are dropped.
      if (lastSpace != std::string::npos && lastSpace > begin) end = lastSpace, width = widthAtSpace;
      next = end;
      while (next < text.size() && text[next] == U' ') ++next;
    } else {
      next = text.size() + 1;
    }
    lines.push_back({begin, end, width});
    begin = next;
  }

  const float asc = ascender(style.size);
  float box = boxWidth;
  for (const Line& l : lines) out.size.x = std::max(out.size.x, l.width);
  // Without a box, lines are aligned against the widest one.
  if (box <= 0) box = out.size.x;
  for (size_t li = 0; li < lines.size(); ++li) {
    const Line& l = lines[li];
    float x = style.align == TextAlign::Left     ? 0
              : style.align == TextAlign::Center ? (box - l.width) / 2
                                                 : box - l.width;
    // y is the baseline, measured down from the top of the text.
    const float y = asc + li * out.lineHeight;
    for (size_t i = l.begin; i < l.end; ++i) {
      if (text[i] != U' ') out.glyphs.push_back({text[i], {x, y}});
      x += metrics(text[i], out.pixelSize).advance;
    }
    out.lineWidths.push_back(l.width);
  }
  out.size.y = lines.size() * out.lineHeight;
  return out;
}

// The glyph entries go together with the pixels, since their texture coordinates point into them.
void Font::clearAtlas() {
  glyphs_.clear();
  auto& px = atlas_->mutablePixels();
  std::fill(px.begin(), px.end(), 0);
  // A white corner texel lets plain quads share the atlas texture.
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) atlas_->setPixel(x, y, {1, 1, 1, 1});
  shelfX_ = 4, shelfY_ = 0, shelfH_ = 2;
  atlas_->markChanged();
}

// Draws a glyph on first use and packs it left to right on shelves. An entry's coordinates hold
// only until the atlas fills and is cleared.
const AtlasGlyph& Font::atlasGlyph(char32_t code, int pixelSize) {
  auto it = glyphs_.find(key(code, pixelSize));
  if (it != glyphs_.end()) return it->second;
  AtlasGlyph g;
  if (face_) {
    setSize(pixelSize);
    FT_Face face = asFace(face_);
    if (FT_Load_Char(face, code, FT_LOAD_RENDER) == 0) {
      const FT_Bitmap& bm = face->glyph->bitmap;
      const int w = static_cast<int>(bm.width), h = static_cast<int>(bm.rows);
      // At shelfX_ 1010 a glyph 20 wide would reach 1031, so a new shelf opens above the tallest
      // glyph of this one, with a pixel between them.
      if (shelfX_ + w + 1 > kAtlasSize) shelfX_ = 0, shelfY_ += shelfH_ + 1, shelfH_ = 0;
      if (shelfY_ + h + 1 > kAtlasSize) {  // full: start over, later glyphs are placed again
        clearAtlas();
        return atlasGlyph(code, pixelSize);
      }
      auto& pixels = atlas_->mutablePixels();
      for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col) {
          // Bitmap rows run top-down; atlas rows bottom-up.
          const int ax = shelfX_ + col, ay = shelfY_ + (h - 1 - row);
          pixels[size_t(ay) * kAtlasSize + ax] = bm.buffer[row * bm.pitch + col];
        }
      // bitmap_top is the height of the top row over the baseline, so this is the lower left
      // corner: a top of 7 and 10 rows give -3, a descender.
      g.offset = {float(face->glyph->bitmap_left), float(face->glyph->bitmap_top - h)};
      g.size = {float(w), float(h)};
      g.uv0 = {shelfX_ / float(kAtlasSize), shelfY_ / float(kAtlasSize)};
      g.uv1 = {(shelfX_ + w) / float(kAtlasSize), (shelfY_ + h) / float(kAtlasSize)};
      shelfX_ += w + 1;
      shelfH_ = std::max(shelfH_, h);
      atlas_->markChanged();
    }
  }
  return glyphs_.emplace(key(code, pixelSize), g).first->second;
}

Fonts::Fonts(Runtime&) {
  FT_Library lib = nullptr;
  if (FT_Init_FreeType(&lib) == 0)
    library_ = lib;
  else
    logError("text: FreeType did not start; texts measure as empty");
}

Fonts::~Fonts() {
  // Fonts release their faces when destroyed, which has to happen while the FreeType library still
  // exists.
  byFamily_.clear();
  byFile_.clear();
  if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

Font* Fonts::get(std::string_view family) {
  const std::string name(family.empty() ? kStandard : family);
  if (auto it = byFamily_.find(name); it != byFamily_.end()) return it->second;
  const std::string file = matchFontFile(name);
  Font* font = nullptr;
  if (auto it = byFile_.find(file); it != byFile_.end()) {
    font = it->second.get();
  } else {
    auto owned = std::make_unique<Font>(library_, file);
    if (owned->ok())
      font = byFile_.emplace(file, std::move(owned)).first->second.get();
    else
      logWarning("text: no font file opens for \"", name, "\"");
  }
  // A failure is remembered as null too, so the costly match and the warning are not repeated for
  // that name.
  byFamily_[name] = font;
  return font;
}

// Falls back to a font without a face, whose advances and line heights are zero, so callers need
// no null check.
Font& Fonts::standard() {
  if (Font* f = get(kStandard)) return *f;
  auto& empty = byFile_[""];
  if (!empty) empty = std::make_unique<Font>(nullptr, "");
  return *empty;
}

}  // namespace eng
