/*
 * Turns Piece descriptions into renderer entities and supplies the materials they draw with.
 * addPiece makes a node through addNode, gets a mesh of the piece's shape and size from
 * PartMeshes, and takes either the shared part material or a glowing one from SurvivorStock. The
 * stock builds a material on its first request and keeps it, so later requests for the same kind
 * get the same object.
 */
#include "visitors/survivor_parts.h"

#include <map>
#include <tuple>

#include "engine/anim/part_visuals.h"
#include "engine/core/entity.h"

namespace gw {

namespace {

// Glowing pieces share one material per colour and strength; the others share the part material.
eng::MaterialPtr materialFor(eng::Runtime& rt, const Piece& p) {
  // A Piece's default glow of 0 takes this path; its colour then reaches the renderer through the
  // tint set in addPiece.
  if (p.glow <= 0) return rt.system<eng::PartMeshes>().material();
  return rt.system<SurvivorStock>().glow(p.color, p.glow);
}

eng::MaterialPtr made(const eng::Color& base, const eng::Color& emission, float smoothness) {
  auto m = eng::makeMaterial(base);
  m->emission = emission;
  m->smoothness = smoothness;
  return m;
}

}  // namespace

const eng::MaterialPtr& SurvivorStock::glow(const eng::Color& c, float strength) {
  // A new key inserts a null pointer, which the next line fills. Floats compare exactly and alpha
  // is left out of the key, so strengths 3 and 3.01 make two materials while colours that differ
  // only in alpha share one. Later inserts in a std::map leave the returned reference valid.
  auto& m = glowing_[{c.r, c.g, c.b, strength}];
  if (!m) m = made({1, 1, 1, 1}, {c.r * strength, c.g * strength, c.b * strength, 1}, 0.3f);
  return m;
}

const eng::MaterialPtr& SurvivorStock::cloth() {
  if (!cloth_) cloth_ = made({1, 1, 1, 1}, {0, 0, 0, 1}, 0.1f);
  return cloth_;
}

// The X-ray view is dark: bones and organs carry their own light so they read at a glance.
const eng::MaterialPtr& SurvivorStock::bone() {
  if (!bone_) bone_ = made(eng::Color::rgb(235, 235, 220), {0.55f, 0.58f, 0.6f, 1}, 0.4f);
  return bone_;
}

const eng::MaterialPtr& SurvivorStock::organ() {
  if (!organ_) organ_ = made(eng::Color::rgb(200, 70, 80), {0.45f, 0.12f, 0.15f, 1}, 0.6f);
  return organ_;
}

const eng::MaterialPtr& SurvivorStock::infectedOrgan() {
  // The green emission of 1.2 goes above 1 and far above the healthy organ's strongest channel,
  // 0.45, so infection stands out.
  if (!infected_) infected_ = made(eng::Color::rgb(90, 255, 40), {0.35f, 1.2f, 0.1f, 1}, 0.8f);
  return infected_;
}

eng::MeshRenderer& addPiece(eng::Runtime& rt, eng::Entity& parent, const std::string& name, const Piece& p) {
  eng::Entity& e = addNode(rt, parent, name, p.pos, p.euler);
  auto mesh = rt.system<eng::PartMeshes>().mesh(static_cast<int>(p.shape), p.size);
  auto& r = e.addComponent<eng::MeshRenderer>(mesh, materialFor(rt, p));
  r.tint = p.color;
  return r;
}

eng::Entity& addNode(eng::Runtime& rt, eng::Entity& parent, const std::string& name, const eng::Vec3& pos,
                     const eng::Vec3& euler) {
  eng::Entity& e = rt.createEntity(name, &parent);
  e.transform().setLocalPosition(pos);
  e.transform().setLocalEulerAngles(euler);
  return e;
}

std::vector<eng::Ref<eng::MeshRenderer>> renderersUnder(const eng::Entity& e) {
  std::vector<eng::Ref<eng::MeshRenderer>> out;
  for (eng::MeshRenderer* r : e.getComponentsInChildren<eng::MeshRenderer>(true)) out.emplace_back(r);
  return out;
}

}  // namespace gw
