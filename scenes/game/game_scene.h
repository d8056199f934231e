// The scene "Game": the night checkpoint, its interface and the shift of one day, assembled from
// content (layout/checkpoint.json, checkpoint.json and the schedule under schedule/).
//
//   scenes::registerGame(runtime);   // registers the scene and the templates it uses
//   runtime.loadSceneNow("Game");
//
// Broken layout or texts are logged and leave their part out; a broken schedule is logged and the
// day does not start (the shift manager stays switched off).
#pragma once

#include "engine/core/runtime.h"

namespace scenes {

inline constexpr const char* kGameScene = "Game";

void registerGame(eng::Runtime& runtime);

// Builds the scene's entities into the runtime (the builder registered as "Game").
void buildGame(eng::Runtime& runtime);

}  // namespace scenes
