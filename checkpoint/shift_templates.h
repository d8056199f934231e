// Templates of the shift built in code: the verdict display and the passing helicopter.
#pragma once

#include "checkpoint/shift_texts.h"
#include "engine/core/runtime.h"

namespace gw {

inline constexpr const char* kVerdictTemplate = "Verdict";
inline constexpr const char* kHelicopterTemplate = "Helicopter";

// The verdict display: word, info line, "+ 1"/"- 1" and the flying tag, with the texts given.
eng::Entity* buildVerdictDisplay(eng::Runtime& rt, const VerdictTexts& texts);
// A helicopter of primitives that flies along its forward axis.
eng::Entity* buildHelicopter(eng::Runtime& rt);

// Registers both templates under the names above.
void registerShiftTemplates(eng::Runtime& rt, const ShiftTexts& texts);

}  // namespace gw
