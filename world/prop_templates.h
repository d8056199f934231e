// Templates the ambient props create: the worm an infected animal releases and the blast of a stick
// of dynamite (fire, smoke and sparks with its bang).
#pragma once

#include "engine/core/runtime.h"

namespace gw {

inline constexpr const char* kWormTemplate = "Worm";
inline constexpr const char* kDynamiteBlastTemplate = "DynamiteBlast";

// A pale green worm that writhes where it lies, built under no parent.
eng::Entity* buildWorm(eng::Runtime& rt);
// Registers both templates (once; a later call changes nothing).
void registerPropTemplates(eng::Runtime& rt);

}  // namespace gw
