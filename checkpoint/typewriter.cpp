/*
 * Types a string onto a label one UTF-8 character per step, with a click for each, so that a
 * multi-byte letter appears whole.
 */
#include "checkpoint/typewriter.h"

namespace gw {

std::vector<std::string> utf8Characters(std::string_view text) {
  std::vector<std::string> out;
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // A lead byte of 0xD0 shifted right by 5 gives 6, so two bytes; a stray continuation byte
    // passes alone.
    size_t n = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
    if (i + n > text.size()) n = text.size() - i;
    out.emplace_back(text.substr(i, n));
    i += n;
  }
  return out;
}

eng::Routine typeText(eng::Ref<eng::Label> label, eng::Ref<eng::AudioSource> aus, eng::ClipHandle click,
                      std::string text) {
  for (const std::string& ch : utf8Characters(text)) {
    if (aus && click) aus->playOneShot(click, 1);
    if (label) label->setText(label->text() + ch);
    co_await eng::WaitSeconds{kTypeStep};
  }
}

}  // namespace gw
