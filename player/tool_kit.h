// Shared pieces of the tool models: the tool entity under the holder, materials that glow or show
// through, and the animation controller with an idle sway and a swing. Internal to player/.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/clip.h"
#include "engine/audio/source.h"
#include "engine/core/runtime.h"
#include "engine/render/material.h"
#include "player/tool_builders.h"
#include "visitors/survivor_parts.h"

namespace gw::toolkit {

// Where a held tool sits in front of the eyes, in the holder's space (metres).
inline const eng::Vec3 kHandPose{0.26f, -0.26f, 0.48f};

// The tool entity under the holder, inactive, on the "Tool" layer once built (see finish).
eng::Entity& toolEntity(eng::Runtime& rt, const ToolRig& rig, const std::string& name);
// The tool's audio source, flat (it plays at the listener).
eng::AudioSource& toolSource(eng::Entity& tool);
// Puts the whole tool on the "Tool" layer.
void finish(eng::Runtime& rt, eng::Entity& tool);
// A material that glows with colour, unlit; transparent below alpha 1.
eng::MaterialPtr glowMaterial(const eng::Color& color, float strength);
// A primitive renderer with its own material.
eng::MeshRenderer& addPieceWith(eng::Runtime& rt, eng::Entity& parent, const std::string& name, const Piece& p,
                                eng::MaterialPtr material);

// Pieces under parent, each named name_<i>, with the shared part material.
void addPieces(eng::Runtime& rt, eng::Entity& parent, const std::string& name, const std::vector<Piece>& pieces);

// Keyframes of the "Model" child over one swing: (seconds, position offset, euler degrees).
struct SwingKey {
  float at;
  eng::Vec3 offset;
  eng::Vec3 euler;
};
// An animation controller on the tool: "Idle" (a slow sway of "Model") and "HammerHit1" through
// keys, back to "Idle" at its end; events call the tool's operations at moments of the swing.
eng::Animator& swingAnimator(eng::Entity& tool, const std::vector<SwingKey>& swing,
                             std::vector<eng::AnimEvent> events = {});

}  // namespace gw::toolkit
