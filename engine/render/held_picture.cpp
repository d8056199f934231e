/*
 * Captures on the first requested, drawable frame and again whenever the key changes; an equal key
 * shows.
 */
#include "engine/render/held_picture.h"

namespace eng {

HeldPicture::Action HeldPicture::frame(const HeldPictureKey& key, bool drawable) {
  if (!requested_ || !drawable) {
    valid_ = false;
    return Action::Live;
  }
  if (valid_ && key == key_) return Action::Show;
  key_ = key;
  valid_ = true;
  return Action::Capture;
}

}  // namespace eng
