// engine/render/effects: screen and world effects whose state reads the same headless and windowed.
//
// - NightVision, ScreenFade (screen_effects.h): full-screen looks switched on and off; night vision
//   is a post-process pass over the 3D image (amplified, tinted, grain, vignette, fade to black).
// - SeeThroughVolume (see_through.h): opens materials with "_CircleStrength" > 0 per pixel, in a
//   soft circle around the volume as the camera sees it (seeThroughOpacityAt gives the rule).
// - Highlight (highlight.h): silhouette outline and see-through fill of an object.
// - ParticleEmitter and the stock templates (particles.h).
// - OffScreenIndicator (offscreen_indicator.h), PathLine (path_line.h).
// - IconStudio (model_icon.h): icons photographed from 3D models into render textures.
// - EffectsSystem, FadeSystem (effects_system.h): registry and drawing; EffectsSystem::collect shows
//   what a frame asks of the renderer, headless too.
#pragma once

#include "engine/render/effects/effects_system.h"
#include "engine/render/effects/highlight.h"
#include "engine/render/effects/model_icon.h"
#include "engine/render/effects/offscreen_indicator.h"
#include "engine/render/effects/particles.h"
#include "engine/render/effects/path_line.h"
#include "engine/render/effects/screen_effects.h"
#include "engine/render/effects/see_through.h"
