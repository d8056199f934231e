// Shared pieces of the tools' working parts: the model child, the tool's audio source, glowing
// materials, and the animation controller with an idle sway and a swing. Internal to player/.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/source.h"
#include "engine/core/runtime.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "player/tool_builders.h"

namespace gw::toolkit {

// The named model child of the tool (made empty when the tool has none).
eng::Entity& modelOf(eng::Runtime& rt, eng::Entity& tool, const char* name);
// The tool's audio source, flat (it plays at the listener).
eng::AudioSource& toolSource(eng::Entity& tool);
// Puts the tool's new parts on the tool's layer.
void finish(eng::Entity& tool);
// An unlit material glowing with colour; transparent below alpha 1.
eng::MaterialPtr glowMaterial(const eng::Color& color, float strength);
// A primitive renderer (eng::PartShape shape, size in metres) with its own material.
eng::MeshRenderer& addGlowPiece(eng::Runtime& rt, eng::Entity& parent, const std::string& name, int shape,
                                const eng::Vec3& size, const eng::Vec3& pos, const eng::Vec3& euler,
                                eng::MaterialPtr material);

// Keyframes of the model over one swing: (seconds, position offset, euler degrees).
struct SwingKey {
  float at;
  eng::Vec3 offset;
  eng::Vec3 euler;
};
// An animation controller on the tool: "Idle" (a slow sway of the model) and "HammerHit1" through
// keys, back to "Idle" at its end; events call the tool's operations at moments of the swing.
eng::Animator& swingAnimator(eng::Entity& tool, const eng::Entity& model, const std::vector<SwingKey>& swing,
                             std::vector<eng::AnimEvent> events = {});

}  // namespace gw::toolkit
