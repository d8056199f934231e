// Text labels: UTF-8 text (Cyrillic included) with a font, size, colour, alignment and word wrap.
//
// Layout uses the renderer's font metrics (FreeType, available headless too); when no font file opens,
// a fixed table of proportional widths stands in.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/graphic.h"

namespace eng {

// Font measurements in pixels for a font at a pixel size.
class TextMetrics {
 public:
  virtual ~TextMetrics() = default;
  virtual float advance(std::string_view font, char32_t codepoint, float size) const = 0;
  virtual float lineHeight(std::string_view font, float size) const = 0;
  // Distance from the top of a line to its baseline.
  virtual float ascent(std::string_view font, float size) const = 0;
};

// Stand-in metrics from a table of typical proportional widths.
class ApproximateMetrics : public TextMetrics {
 public:
  float advance(std::string_view font, char32_t codepoint, float size) const override;
  float lineHeight(std::string_view font, float size) const override { return size * 1.17f; }
  float ascent(std::string_view font, float size) const override { return size * 0.93f; }
};

std::string encodeUtf8(std::u32string_view text);

struct TextLine {
  std::string text;  // UTF-8
  float width = 0;   // pixels
};

// Breaks text into lines at '\n' and, when wrapWidth > 0, between words so that no line is wider
// than wrapWidth (a word wider than that is broken between letters).
std::vector<TextLine> layoutText(const TextMetrics& metrics, std::string_view font, std::string_view text, float size,
                                 float wrapWidth);

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

class Label : public Graphic {
 public:
  Label() { setRaycastTarget(false); }

  const std::string& text() const { return text_; }
  void setText(std::string t) { text_ = std::move(t); }
  // Font family; empty is the standard face (Fonts::kTypewriter for typewriter titles).
  const std::string& font() const { return font_; }
  void setFont(std::string f) { font_ = std::move(f); }
  // Canvas units.
  float fontSize() const { return fontSize_; }
  void setFontSize(float s) { fontSize_ = s; }
  HAlign hAlign() const { return hAlign_; }
  VAlign vAlign() const { return vAlign_; }
  void setAlignment(HAlign h, VAlign v) {
    hAlign_ = h;
    vAlign_ = v;
  }
  bool wrap() const { return wrap_; }
  void setWrap(bool on) { wrap_ = on; }
  float lineSpacing() const { return lineSpacing_; }
  void setLineSpacing(float s) { lineSpacing_ = s; }

  // Width of the widest line without wrapping, canvas units.
  float preferredWidth() const;
  // Height of all lines as wrapped in the current rectangle, canvas units.
  float preferredHeight() const;
  // The lines as laid out in the current rectangle (widths in canvas units).
  std::vector<TextLine> lines() const;

  void draw(UiDrawList& out, const Rect& rect, float pixelsPerUnit, float alpha) const override;

 private:
  const TextMetrics& metrics() const;

  // The last layout asked for, kept while the text, font, size and width stay the same.
  struct LayoutCache {
    const TextMetrics* metrics = nullptr;
    std::string text, font;
    float size = -1, wrap = -1;
    std::vector<TextLine> lines;
    const std::vector<TextLine>& get(const TextMetrics& m, const std::string& font, const std::string& text, float size,
                                     float wrap);
  };
  const std::vector<TextLine>& layout(LayoutCache& cache, float size, float wrap) const;

  mutable LayoutCache measured_, drawn_;  // canvas units; pixels
  std::string text_;
  std::string font_;
  float fontSize_ = 32;
  HAlign hAlign_ = HAlign::Left;
  VAlign vAlign_ = VAlign::Top;
  bool wrap_ = true;
  float lineSpacing_ = 1;
};

}  // namespace eng
