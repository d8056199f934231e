// Building blocks of the survivor template: primitive pieces on the rig, and the parts of the
// template that each file builds. Internal to visitors/.
#pragma once

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/anim/rig_part.h"
#include "engine/audio/clip.h"
#include "engine/core/runtime.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"

namespace gw {

class Human;

// The materials survivors share, one set per runtime.
class SurvivorStock : public eng::System {
 public:
  explicit SurvivorStock(eng::Runtime&) {}
  // A material that glows with colour times strength.
  const eng::MaterialPtr& glow(const eng::Color& color, float strength);
  // Clothes draw in a queue of their own, after the skin beneath them.
  const eng::MaterialPtr& cloth();
  const eng::MaterialPtr& bone();
  const eng::MaterialPtr& organ();
  const eng::MaterialPtr& infectedOrgan();
  // Chattering teeth over a trembling breath, made once.
  const eng::ClipHandle& shiver();

 private:
  std::map<std::tuple<float, float, float, float>, eng::MaterialPtr> glowing_;
  eng::MaterialPtr cloth_, bone_, organ_, infected_;
  eng::ClipHandle shiver_;
};

// One primitive of a prop or body part, placed in its parent's space.
struct Piece {
  eng::PartShape shape = eng::PartShape::Box;
  eng::Vec3 size{0.1f};  // metres
  eng::Vec3 pos{0};      // metres
  eng::Vec3 euler{0};    // degrees
  eng::Color color;
  float glow = 0;  // emission strength of the colour (lamps, flames, screens)
};

// A primitive renderer named name under parent.
eng::MeshRenderer& addPiece(eng::Runtime& rt, eng::Entity& parent, const std::string& name, const Piece& piece);
// A child entity at a local position and rotation (degrees).
eng::Entity& addNode(eng::Runtime& rt, eng::Entity& parent, const std::string& name, const eng::Vec3& pos,
                     const eng::Vec3& euler = eng::Vec3(0));
// Every mesh renderer at or under e.
std::vector<eng::Ref<eng::MeshRenderer>> renderersUnder(const eng::Entity& e);

// Parts of the template, each built onto the humanoid root with its Human configured.
void buildSurvivorBody(eng::Runtime& rt, eng::Entity& root, Human& human);
void buildSurvivorProps(eng::Runtime& rt, eng::Entity& root, Human& human);
void buildSurvivorInside(eng::Runtime& rt, eng::Entity& root, Human& human);
void buildSurvivorExtras(eng::Runtime& rt, eng::Entity& root, Human& human);
void buildSurvivorMotion(eng::Runtime& rt, eng::Entity& root, Human& human);

}  // namespace gw
