// The interface of the checkpoint: prompts, the score panel, the place of verdict displays, the
// subtitle line, the day title over the black screen, and the vignette.
#pragma once

#include "checkpoint/day_start_end.h"
#include "checkpoint/survivor_talk.h"
#include "engine/core/runtime.h"
#include "engine/ui/text.h"
#include "scenes/game/layout.h"

namespace scenes {

struct Hud {
  eng::Entity* canvas = nullptr;
  eng::Entity* rootInteraction = nullptr;  // holds the checkpoint prompts; hidden during a mission
  eng::Entity* openGate = nullptr;
  eng::Entity* openTab = nullptr;
  eng::Entity* openMission = nullptr;
  eng::Entity* canStart = nullptr;
  eng::Entity* keyInput = nullptr;   // movement hint of the first day
  eng::Entity* zoomInput = nullptr;  // zoom hint of the first day
  eng::Label* tagNum = nullptr;
  eng::Entity* tagPanel = nullptr;  // carries TagUI (its manager still to be set)
  eng::Entity* verdictPlace = nullptr;
  gw::SubtitleSurvivor* subtitles = nullptr;
  gw::DayStartEnd* day = nullptr;  // its manager still to be set
};

// Builds the interface with the prompt texts in the given language (true: Russian).
Hud buildHud(eng::Runtime& rt, const Layout& layout, bool russian);
// A hidden one-line prompt in the interface's look, anchored at the bottom centre of canvas.
eng::Entity& hudPrompt(eng::Runtime& rt, eng::Entity& canvas, const char* name, const HudText& text, bool russian,
                       eng::Vec2 pos, eng::Vec2 size);

}  // namespace scenes
