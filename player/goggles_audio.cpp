/*
 * Compares the tool's state with that of the previous frame, so each one-shot plays on a change
 * and not on every frame.
 */
#include "player/goggles_audio.h"

namespace gw {

void GogglesAudio::onUpdate() {
  if (!aus || !raised || !viewOn) return;
  const bool up = raised(), on = viewOn();
  if (up != wasRaised_ && move) aus->playOneShot(move, 1);
  if (on && !wasOn_) {
    if (viewStart) aus->playOneShot(viewStart, 1);
    if (loopWhileOn) aus->play();
  }
  if (!on && wasOn_ && loopWhileOn) aus->stop();
  wasRaised_ = up;
  wasOn_ = on;
}

void GogglesAudio::onDisable() {
  if (aus && loopWhileOn) aus->stop();
  // With both states forgotten, goggles still up when this is enabled again count as newly raised.
  wasRaised_ = wasOn_ = false;
}

}  // namespace gw
