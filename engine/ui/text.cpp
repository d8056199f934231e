/*
 * Turns UTF-8 text into lines and the lines into draw commands. layoutText() decodes the text,
 * cuts it at newlines and wraps each paragraph by adding up character advances. Label keeps two
 * cached layouts, one in canvas units for the size queries and one in pixels for draw(), so
 * measuring and drawing do not push out each other's result. Both take their metrics from the
 * UiSystem.
 */
#include "engine/ui/text.h"

#include <algorithm>

#include "engine/core/entity.h"
#include "engine/core/runtime.h"
#include "engine/render/text.h"
#include "engine/ui/ui_system.h"

namespace eng {

namespace {

// Just these two characters allow a break between words; a no-break space counts as a letter.
bool isSpace(char32_t c) { return c == U' ' || c == U'\t'; }

float widthOf(const TextMetrics& m, std::string_view font, std::u32string_view s, float size) {
  float w = 0;
  for (char32_t c : s) w += m.advance(font, c, size);
  return w;
}

// Splits one paragraph (no newlines) into lines no wider than wrap (when wrap > 0).
void wrapParagraph(const TextMetrics& m, std::string_view font, std::u32string_view para, float size, float wrap,
                   std::vector<TextLine>& out) {
  std::u32string line;
  // Trailing spaces go before the width is measured, so they do not shift centred or right-aligned
  // text. An empty line is still pushed, which keeps blank lines.
  auto flush = [&] {
    while (!line.empty() && isSpace(line.back())) line.pop_back();
    out.push_back({encodeUtf8(line), widthOf(m, font, line, size)});
    line.clear();
  };
  size_t i = 0;
  while (i < para.size()) {
    size_t j = i;
    while (j < para.size() && !isSpace(para[j])) ++j;
    while (j < para.size() && isSpace(para[j])) ++j;
    std::u32string_view word = para.substr(i, j - i);
    // Only the part without its trailing spaces is tested against the wrap width. For a run of
    // spaces alone, npos + 1 wraps to 0 and bare is empty.
    std::u32string_view bare = word.substr(0, word.find_last_not_of(U" \t") + 1);
    // The width of line includes the space after its last word: with 70 used, a word of 35 does
    // not fit in 100 and starts a new line.
    if (wrap > 0 && !line.empty() && widthOf(m, font, line, size) + widthOf(m, font, bare, size) > wrap) flush();
    // A word too long for a line of its own is broken between letters.
    while (wrap > 0 && line.empty() && bare.size() > 1 && widthOf(m, font, bare, size) > wrap) {
      // At least one letter is taken per pass, even if it is wider than the wrap width; otherwise
      // the loop would never end.
      size_t fit = 1;
      while (fit < bare.size() && widthOf(m, font, bare.substr(0, fit + 1), size) <= wrap) ++fit;
      line.assign(bare.substr(0, fit));
      flush();
      // Both views lose the same letters, so word still holds the rest plus its trailing spaces
      // for the append below.
      word.remove_prefix(fit);
      bare.remove_prefix(fit);
    }
    line.append(word);
    i = j;
  }
  flush();
}

}  // namespace

float ApproximateMetrics::advance(std::string_view font, char32_t c, float size) const {
  if (font.find("Mono") != std::string_view::npos) return size * 0.6f;
  if (c == U' ') return size * 0.28f;
  if (std::u32string_view(U"iljtfI.,:;'!|()[]").find(c) != std::u32string_view::npos) return size * 0.3f;
  if (std::u32string_view(U"mwMWЖШЩЮжшщю@").find(c) != std::u32string_view::npos) return size * 0.85f;
  if (c >= U'A' && c <= U'Z') return size * 0.66f;
  if (c >= 0x0400 && c <= 0x04FF) return size * 0.62f;
  return size * 0.55f;
}

// Writes one to four bytes by the size of the code point, six bits in each byte after the first.
// U+0416 becomes D0 96.
std::string encodeUtf8(std::u32string_view s) {
  std::string out;
  for (char32_t c : s) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

std::vector<TextLine> layoutText(const TextMetrics& m, std::string_view font, std::string_view text, float size,
                                 float wrapWidth) {
  std::vector<TextLine> out;
  // Owns the decoded text that the paragraph views point into, so it must outlive the loop.
  const std::u32string all = utf8Codepoints(text);
  size_t start = 0;
  while (true) {
    const size_t nl = all.find(U'\n', start);
    const std::u32string_view para =
        std::u32string_view(all).substr(start, nl == std::u32string::npos ? nl : nl - start);
    wrapParagraph(m, font, para, size, wrapWidth, out);
    // Tested after the paragraph is laid out, so empty text gives one empty line and "a\n" gives
    // two lines.
    if (nl == std::u32string::npos) break;
    start = nl + 1;
  }
  return out;
}

const TextMetrics& Label::metrics() const { return runtime().system<UiSystem>().metrics(); }

// Lays out again when any input differs from the last call. Metrics are compared by address alone.
// The returned reference holds its content until the next call with other inputs.
const std::vector<TextLine>& Label::LayoutCache::get(const TextMetrics& m, const std::string& f, const std::string& t,
                                                     float s, float w) {
  if (metrics != &m || size != s || wrap != w || text != t || font != f) {
    metrics = &m;
    text = t;
    font = f;
    size = s;
    wrap = w;
    lines = layoutText(m, f, t, s, w);
  }
  return lines;
}

const std::vector<TextLine>& Label::layout(LayoutCache& cache, float size, float wrap) const {
  return cache.get(metrics(), font_, text_, size, wrap);
}

// Uses the same cache as lines() but with wrap 0, so calling the two in turn on a wrapped label
// lays the text out each time.
float Label::preferredWidth() const {
  float w = 0;
  for (const auto& l : layout(measured_, fontSize_, 0)) w = std::max(w, l.width);
  return w;
}

// Returns a copy, which later layouts cannot change.
std::vector<TextLine> Label::lines() const {
  return layout(measured_, fontSize_, wrap_ ? rectTransform().size().x : 0);
}

float Label::preferredHeight() const {
  return static_cast<float>(lines().size()) * metrics().lineHeight(font_, fontSize_) * lineSpacing_;
}

void Label::draw(UiDrawList& out, const Rect& rect, float ppu, float alpha) const {
  if (text_.empty()) return;
  const TextMetrics& m = metrics();
  // The layout is done at the pixel size rather than scaled up from canvas units, so widths match
  // the font at the size drawn.
  const float size = fontSize_ * ppu;
  const auto& laid = layout(drawn_, size, wrap_ ? rect.size().x : 0);
  const float step = m.lineHeight(font_, size) * lineSpacing_;
  const float total = step * static_cast<float>(laid.size());
  // y grows upwards and lines stack down from top. In a rectangle from 0 to 100, two lines of step
  // 30 start at 80 when centred. Text that is too tall runs out of the rectangle.
  float top = rect.max.y;
  if (vAlign_ == VAlign::Middle) top = rect.center().y + total * 0.5f;
  if (vAlign_ == VAlign::Bottom) top = rect.min.y + total;
  float baseline = top - m.ascent(font_, size);
  for (const auto& line : laid) {
    float x = rect.min.x;
    if (hAlign_ == HAlign::Center) x = rect.center().x - line.width * 0.5f;
    if (hAlign_ == HAlign::Right) x = rect.max.x - line.width;
    // A blank line adds no command, but the baseline below still moves down for it.
    if (!line.text.empty()) {
      UiDrawCmd cmd = quad({{x, baseline}, {x + line.width, baseline + size}}, alpha);
      cmd.kind = UiDrawKind::Text;
      cmd.text = line.text;
      cmd.font = font_;
      cmd.fontSize = size;
      out.cmds.push_back(std::move(cmd));
    }
    baseline -= step;
  }
}

}  // namespace eng
