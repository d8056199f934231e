// The survivor's body in layers: skin under clothes (so undressing shows a body), clothes, shoes,
// hair and the random head items, each a SkinnedMesh the X-ray look and the undressing switch.
#include <algorithm>
#include <string>

#include "engine/anim/part_visuals.h"
#include "engine/anim/rig_part.h"
#include "engine/core/entity.h"
#include "engine/core/random.h"
#include "visitors/dance_infected.h"
#include "visitors/human.h"
#include "visitors/insane.h"
#include "visitors/survivor_parts.h"

namespace gw {

namespace {

constexpr float kUnderSkin = 0.94f;  // skin beneath clothes, as a fraction of the clothes' size

std::vector<eng::RigPart*> partsWithRole(const eng::Entity& root, const std::string& role) {
  std::vector<eng::RigPart*> out;
  for (eng::RigPart* p : root.getComponentsInChildren<eng::RigPart>(true))
    if (p->role == role) out.push_back(p);
  return out;
}

SkinnedMesh& layer(eng::Runtime& rt, eng::Entity& root, const char* name) {
  return addNode(rt, root, name, eng::Vec3(0)).addComponent<SkinnedMesh>();
}

eng::RigPart& rigPart(eng::Entity& e, eng::PartShape shape, eng::Vec3 size, const char* role, const eng::Color& c) {
  auto& p = e.addComponent<eng::RigPart>();
  p.shape = shape;
  p.size = size;
  p.role = role;
  p.setColor(c);
  eng::attachPartVisual(p);
  return p;
}

// A blend shape that rescales the entities of these parts.
SkinnedMesh::BlendShape shapeOf(const std::vector<eng::RigPart*>& parts, eng::Vec3 scale) {
  SkinnedMesh::BlendShape shape;
  for (eng::RigPart* p : parts) shape.parts.emplace_back(&p->entity());
  shape.scale = scale;
  return shape;
}

void addPieces(SkinnedMesh& mesh, const std::vector<eng::RigPart*>& parts) {
  for (eng::RigPart* p : parts)
    if (auto* r = p->entity().getComponent<eng::MeshRenderer>()) mesh.pieces.emplace_back(r);
}

// A skin part inside a clothing part, so the body is there when the clothes come off; as its
// child it follows the clothes' build (heavy, thin).
eng::RigPart& skinBeneath(eng::Runtime& rt, eng::RigPart& cloth) {
  eng::Entity& e = rt.createEntity(cloth.entity().name() + "_Skin", &cloth.entity());
  e.transform().setLocalScale(eng::Vec3(kUnderSkin));
  return rigPart(e, cloth.shape, cloth.size, "skin", eng::Color::rgb(224, 172, 138));
}

// A clothing detail drawn like the humanoid's own parts.
eng::RigPart& detail(eng::Runtime& rt, eng::Entity& joint, const char* name, eng::Vec3 size, eng::Vec3 pos,
                     const char* role, const eng::Color& c) {
  eng::Entity& e = addNode(rt, joint, name, pos);
  return rigPart(e, eng::PartShape::Box, size, role, c);
}

// Clothes use the cloth material, drawn after the skin beneath.
void dressIn(eng::Runtime& rt, SkinnedMesh& clothes, const std::vector<eng::RigPart*>& parts) {
  for (eng::RigPart* p : parts)
    if (auto* r = p->entity().getComponent<eng::MeshRenderer>()) r->setMaterial(rt.system<SurvivorStock>().cloth());
  addPieces(clothes, parts);
}

// A head item shown on some survivors only.
SkinnedMesh& headItem(eng::Runtime& rt, eng::Entity& root, eng::Entity& head, const char* name,
                      const std::vector<Piece>& pieces, bool worn) {
  SkinnedMesh& item = layer(rt, root, name);
  int i = 0;
  for (const Piece& p : pieces)
    item.pieces.emplace_back(&addPiece(rt, head, std::string(name) + std::to_string(i++), p));
  if (!worn) {
    item.setEnabled(false);
    item.showPieces(false);
  }
  return item;
}

std::vector<Piece> capPieces(const eng::Color& c) {
  return {{eng::PartShape::Box, {0.38f, 0.09f, 0.36f}, {0, 0.46f, 0}, {}, c},
          {eng::PartShape::Box, {0.3f, 0.025f, 0.16f}, {0, 0.425f, 0.22f}, {}, c}};
}

std::vector<Piece> glassesPieces() {
  const eng::Color frame = eng::Color::rgb(25, 25, 28);
  const eng::Color lens = eng::Color::rgb(150, 190, 210);
  return {{eng::PartShape::Box, {0.34f, 0.02f, 0.02f}, {0, 0.275f, 0.185f}, {}, frame},
          {eng::PartShape::Box, {0.1f, 0.07f, 0.01f}, {-0.075f, 0.25f, 0.19f}, {}, lens},
          {eng::PartShape::Box, {0.1f, 0.07f, 0.01f}, {0.075f, 0.25f, 0.19f}, {}, lens}};
}

}  // namespace

void buildSurvivorBody(eng::Runtime& rt, eng::Entity& root, Human& h) {
  eng::Entity& spine = *root.findDeep("Spine");
  eng::Entity& hips = *root.findDeep("Hips");
  eng::RigPart& collar = detail(rt, spine, "Collar", {0.3f, 0.05f, 0.22f}, {0, 0.54f, 0}, "shirt", {});
  eng::RigPart& belt =
      detail(rt, hips, "Belt", {0.4f, 0.05f, 0.26f}, {0, 0.06f, 0}, "belt", eng::Color::rgb(55, 35, 20));
  auto shirts = partsWithRole(root, "shirt");
  auto pants = partsWithRole(root, "pants");
  auto shoes = partsWithRole(root, "shoes");
  pants.push_back(&belt);
  std::vector<eng::RigPart*> beneath;
  for (auto* list : {&shirts, &pants, &shoes})
    for (eng::RigPart* cloth : *list)
      if (cloth != &collar && cloth != &belt) beneath.push_back(&skinBeneath(rt, *cloth));
  std::vector<eng::RigPart*> skin = beneath;
  for (const char* role : {"skin", "eye", "pupil", "brow", "mouth"})
    for (eng::RigPart* p : partsWithRole(root, role))
      if (std::find(skin.begin(), skin.end(), p) == skin.end()) skin.push_back(p);

  // Shape 2 of the body tucks the skin in under the clothes; 0 and 1 are left to the build shapes
  // of the face and body, which the customisation component drives.
  SkinnedMesh& body = layer(rt, root, "Body");
  body.blendShapes = {{}, {}, shapeOf(beneath, {-0.03f, 0, -0.03f})};
  addPieces(body, skin);
  h.Skins = {&body};
  SkinnedMesh& shirt = layer(rt, root, "Shirt");
  shirt.blendShapes = {shapeOf({&collar}, {0.1f, -0.4f, 0.1f})};  // collar buttoned up
  dressIn(rt, shirt, shirts);
  SkinnedMesh& trousers = layer(rt, root, "Pants");
  trousers.blendShapes = {shapeOf({&belt}, {0.02f, -0.3f, 0.02f})};  // belt drawn tight
  dressIn(rt, trousers, pants);
  SkinnedMesh& boots = layer(rt, root, "Shoes");
  dressIn(rt, boots, shoes);
  h.Shirt = &shirt;
  h.Pants = &trousers;

  eng::Entity& head = *root.findDeep("Head");
  SkinnedMesh& hair = layer(rt, root, "Hair");
  addPieces(hair, partsWithRole(root, "hair"));
  eng::Random& r = rt.random();
  const eng::Color capColors[] = {eng::Color::rgb(60, 80, 50), eng::Color::rgb(150, 30, 30),
                                  eng::Color::rgb(30, 40, 70)};
  SkinnedMesh& cap = headItem(rt, root, head, "Cap", capPieces(capColors[r.range(0, 3)]), r.value() < 0.4f);
  SkinnedMesh& glasses = headItem(rt, root, head, "Glasses", glassesPieces(), r.value() < 0.3f);

  for (Wardrobe* w :
       std::initializer_list<Wardrobe*>{root.getComponent<Insane>(), root.getComponent<DanceInfected>()}) {
    if (!w) continue;
    w->Head = {&hair, &cap, &glasses};
    w->Cloth = {&shirt, &trousers, &boots};
  }
}

}  // namespace gw
