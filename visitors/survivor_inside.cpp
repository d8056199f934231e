// What the X-ray sees: a skeleton and an organ set riding on the rig's joints, both hidden until
// the X-ray look shows them.
#include <string>
#include <vector>

#include "engine/core/entity.h"
#include "visitors/human.h"
#include "visitors/organ.h"
#include "visitors/piece_group.h"
#include "visitors/survivor_parts.h"

namespace gw {

namespace {

// A piece and the joint it rides on. The joint is looked up by name, and the piece's position is
// relative to it.
struct InnerPart {
  std::string joint;
  std::string name;
  Piece piece;
};

std::vector<InnerPart> bones() {
  using eng::PartShape;
  const eng::Color c{1, 1, 1, 1};
  std::vector<InnerPart> out = {
      {"Head", "Skull", {PartShape::Sphere, eng::Vec3(0.27f), {0, 0.26f, 0}, {}, c}},
      {"Head", "Jaw", {PartShape::Box, {0.18f, 0.05f, 0.14f}, {0, 0.11f, 0.04f}, {}, c}},
      {"Spine", "Backbone", {PartShape::Cylinder, {0.05f, 0.6f, 0.05f}, {0, 0.28f, -0.07f}, {}, c}},
      {"Spine", "Collarbone", {PartShape::Box, {0.46f, 0.035f, 0.04f}, {0, 0.5f, 0.02f}, {}, c}},
      {"Hips", "Pelvis", {PartShape::Box, {0.32f, 0.1f, 0.12f}, {0, -0.02f, 0}, {}, c}},
  };
  // The ribs narrow and step down the spine: rib 0 is 0.36 wide at height 0.42, rib 4 is 0.24 wide
  // at 0.14.
  for (int i = 0; i < 5; ++i) {
    const float k = static_cast<float>(i);
    out.push_back({"Spine",
                   "Rib" + std::to_string(i),
                   {PartShape::Box, {0.36f - 0.03f * k, 0.025f, 0.2f}, {0, 0.42f - 0.07f * k, 0.01f}, {}, c}});
  }
  // Limb joints sit at the upper end of their bone, so each cylinder is centred half its length
  // below: the 0.44 upper leg is centred at -0.22 and reaches from 0 down to -0.44.
  for (const char* side : {"_L", "_R"})
    for (auto [joint, length] :
         {std::pair{"UpperArm", 0.3f}, {"LowerArm", 0.28f}, {"UpperLeg", 0.44f}, {"LowerLeg", 0.38f}})
      out.push_back({joint + std::string(side),
                     joint + std::string(side),
                     {PartShape::Cylinder, {0.04f, length, 0.04f}, {0, -length / 2, 0}, {}, c}});
  return out;
}

// The organs of the torso, where the X-ray sees them between the ribs (a brain would hide inside
// the skull).
std::vector<InnerPart> organs() {
  using eng::PartShape;
  // One colour does for all organs, since group() puts a shared material on each piece and Organ
  // later changes it on the infected ones.
  const eng::Color c{1, 1, 1, 1};
  return {
      {"Spine", "Heart", {PartShape::Sphere, eng::Vec3(0.1f), {0.05f, 0.36f, 0.05f}, {}, c}},
      {"Spine", "Lung_L", {PartShape::Capsule, {0.12f, 0.24f, 0.12f}, {-0.1f, 0.38f, 0}, {}, c}},
      {"Spine", "Lung_R", {PartShape::Capsule, {0.12f, 0.24f, 0.12f}, {0.1f, 0.38f, 0}, {}, c}},
      {"Spine", "Liver", {PartShape::Box, {0.18f, 0.08f, 0.12f}, {0.07f, 0.2f, 0.03f}, {}, c}},
      {"Spine", "Stomach", {PartShape::Sphere, eng::Vec3(0.12f), {-0.07f, 0.19f, 0.04f}, {}, c}},
      {"Spine", "Kidney_L", {PartShape::Sphere, eng::Vec3(0.06f), {-0.07f, 0.1f, -0.05f}, {}, c}},
      {"Spine", "Kidney_R", {PartShape::Sphere, eng::Vec3(0.06f), {0.07f, 0.1f, -0.05f}, {}, c}},
      {"Spine", "Guts", {PartShape::Box, {0.22f, 0.1f, 0.12f}, {0, 0.03f, 0.03f}, {}, c}},
  };
}

// Builds the parts under their joints and gathers them in a hidden group on the root.
eng::Entity& group(eng::Runtime& rt, eng::Entity& root, const char* name, const std::vector<InnerPart>& parts,
                   const eng::MaterialPtr& material, std::vector<eng::Ref<eng::Entity>>* made) {
  // This node carries only the PieceGroup. The pieces hang on the joints so that they follow the
  // animation, which means the node's active state reaches them only through the group.
  eng::Entity& e = addNode(rt, root, name, eng::Vec3(0));
  auto& pieces = e.addComponent<PieceGroup>();
  const int xray = rt.layers().index("XRay");
  for (const InnerPart& p : parts) {
    eng::Entity* joint = root.findDeep(p.joint);
    // A rig without this joint simply goes without the part.
    if (!joint) continue;
    eng::MeshRenderer& r = addPiece(rt, *joint, std::string(name) + "_" + p.name, p.piece);
    r.setMaterial(material);
    // A negative index means there is no such layer, and the piece then keeps the one it has.
    if (xray >= 0) r.entity().setLayer(xray);
    pieces.pieces.emplace_back(&r);
    if (made) made->emplace_back(&r.entity());
  }
  // The pieces are not children of e, so deactivating e would not hide them by itself. They are
  // switched off directly because the group has not been shown yet.
  pieces.showPieces(false);
  e.setActive(false);
  return e;
}

}  // namespace

void buildSurvivorInside(eng::Runtime& rt, eng::Entity& root, Human& h) {
  SurvivorStock& stock = rt.system<SurvivorStock>();
  // The skeleton needs no list of its entities, hence the null; the organ set below collects them
  // for Organ to draw from.
  h.Skelet = &group(rt, root, "Skelet", bones(), stock.bone(), nullptr);
  std::vector<eng::Ref<eng::Entity>> all;
  eng::Entity& set = group(rt, root, "Organs", organs(), stock.organ(), &all);
  // The set is already inactive here, so Organ gets its materials and list before onStart runs at
  // the first showing. Infect may come earlier still, as it needs only these fields.
  auto& organ = set.addComponent<Organ>();
  organ.NormalMaterial = stock.organ();
  organ.InfectedMaterial = stock.infectedOrgan();
  // Two of the eight organs turn infected.
  organ.num = 2;
  organ.AllOrgans = std::move(all);
  h.Organs = &set;
}

}  // namespace gw
