#include "ui/ui_sounds.h"

#include "engine/audio/synth/presets.h"

namespace gw::uisound {
namespace {

using namespace eng::synth;

// A soft bell: a sine with a quieter fifth above it, struck and left to ring.
Signal bell(float hz, float ring) {
  Signal s = tone(ring * 4, hz);
  mixInto(s, tone(ring * 4, hz * 1.5f), 0.35f);
  mixInto(s, tone(ring * 4, hz * 2.01f), 0.15f);
  decay(s, 0.004f, ring);
  return s;
}

Signal popupOpen(Noise& rng, int) {
  // The tablet's notice: two rising bells over a breath of static.
  Signal s = bell(660, 0.18f);
  mixInto(s, bell(990, 0.25f), 0.8f, 0.12f);
  Signal hiss = noise(0.3f, rng, Color::Pink);
  bandpass(hiss, 3000, 1);
  shape(hiss, {{0, 0}, {0.05f, 0.25f}, {0.3f, 0}});
  mixInto(s, hiss, 0.3f);
  return s;
}

Signal popupPage(Noise& rng, int variant) {
  // A page turning up on the screen: a short blip.
  Signal s = tone(0.09f, variant ? 1320 : 1180, Wave::Triangle);
  decay(s, 0.002f, 0.025f);
  return s;
}

Signal popupEnd(Noise& rng, int) {
  // Done reading: a falling pair of bells.
  Signal s = bell(990, 0.22f);
  mixInto(s, bell(740, 0.35f), 0.9f, 0.14f);
  return s;
}

Signal tabletChoose(Noise& rng, int) {
  // Tapping an icon: a glassy tick with a low thump under it.
  Signal s = tone(0.06f, 2200);
  decay(s, 0.001f, 0.012f);
  Signal thump = tone(0.08f, 180);
  decay(thump, 0.002f, 0.02f);
  mixInto(s, thump, 0.6f);
  return s;
}

Signal tabletSlide(Noise& rng, int) {
  // The pointer sliding over a button: a faint airy swish.
  Signal s = noise(0.08f, rng, Color::White);
  bandpass(s, 5000, 1.5f);
  shape(s, {{0, 0}, {0.02f, 1}, {0.08f, 0}});
  return s;
}

}  // namespace

// Kept in every program that links this folder (see its CMakeLists).
extern "C" void gw_sounds_ui() {}

const eng::synth::PresetRegistrar kInterfaceSounds({
    {kPopupOpen, 1, false, 0.09f, popupOpen},
    {kPopupPage, 2, false, 0.06f, popupPage},
    {kPopupEnd, 1, false, 0.09f, popupEnd},
    {kTabletChoose, 1, false, 0.06f, tabletChoose},
    {kTabletSlide, 1, false, 0.03f, tabletSlide},
});

}  // namespace gw::uisound
