// The voiced dialogue of the scene "Game": the dialogue manager with the content's lines, its
// flat voice source, and the two subtitle labels that take turns above the survivors' line.
#pragma once

#include "engine/core/runtime.h"

namespace gw {
class DialogManager;
}

namespace scenes {

gw::DialogManager& buildDialogue(eng::Runtime& rt, eng::Entity& canvas);

}  // namespace scenes
