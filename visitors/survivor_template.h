// The survivor template: a humanoid of primitives with random looks, skin and clothes that come
// off, the X-ray skeleton and organs, every prop, hand pose and symptom, wounds, hats, radio,
// masks and the clown head, configured on its Human and the behaviour components.
//
//   visitors::registerSurvivorTemplate(runtime);            // once, before "Game" is built
//   eng::Entity* s = runtime.instantiate(gw::kSurvivorTemplate, position, rotation);
//   s->getComponent<gw::Human>()->sickType = gw::HumanSickType::Cough;   // then release it
#pragma once

#include "engine/core/runtime.h"

namespace gw {

inline constexpr const char* kSurvivorTemplate = "Survivor";

// Builds a survivor under parent (at its origin) and returns its root.
eng::Entity& buildSurvivor(eng::Runtime& rt, eng::Entity* parent = nullptr);
// Registers the template "Survivor".
void registerSurvivorTemplate(eng::Runtime& rt);

}  // namespace gw
