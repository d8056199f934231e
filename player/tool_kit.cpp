#include "player/tool_kit.h"

#include "engine/anim/part_visuals.h"
#include "engine/render/mesh_renderer.h"
#include "player/contact_tools.h"

namespace gw::toolkit {

eng::Entity& toolEntity(eng::Runtime& rt, const ToolRig& rig, const std::string& name) {
  eng::Entity& tool = rt.createEntity(name, rig.holder);
  tool.setActive(false);
  return tool;
}

eng::AudioSource& toolSource(eng::Entity& tool) {
  auto& aus = tool.addComponent<eng::AudioSource>();
  aus.spatial.blend = 0;
  return aus;
}

void finish(eng::Runtime& rt, eng::Entity& tool) {
  if (int layer = rt.layers().index("Tool"); layer >= 0) tool.setLayerRecursive(layer);
}

eng::MaterialPtr glowMaterial(const eng::Color& color, float strength) {
  auto m = eng::makeMaterial(color);
  m->emission = eng::Color(color.r * strength, color.g * strength, color.b * strength, 1);
  m->unlit = true;
  if (color.a < 1) {
    m->transparent = true;
    m->renderQueue = eng::Material::kQueueTransparent;
    m->doubleSided = true;
  }
  return m;
}

eng::MeshRenderer& addPieceWith(eng::Runtime& rt, eng::Entity& parent, const std::string& name, const Piece& p,
                                eng::MaterialPtr material) {
  eng::MeshRenderer& r = addPiece(rt, parent, name, p);
  r.setMaterial(std::move(material));
  r.tint = eng::Color(1, 1, 1, 1);
  return r;
}

void addPieces(eng::Runtime& rt, eng::Entity& parent, const std::string& name, const std::vector<Piece>& pieces) {
  for (size_t i = 0; i < pieces.size(); ++i) addPiece(rt, parent, name + "_" + std::to_string(i), pieces[i]);
}

eng::Animator& swingAnimator(eng::Entity& tool, const std::vector<SwingKey>& swing,
                             std::vector<eng::AnimEvent> events) {
  auto& a = tool.addComponent<eng::Animator>();
  const eng::Vec3 rest = kHandPose;
  eng::AnimState& idle = a.addState("Idle", 3, true);
  idle.clip.length = 3;
  idle.clip.loop = true;
  idle.clip.track("Model", eng::ClipChannel::Position, {{0, rest}, {1.5f, rest + eng::Vec3(0, 0.012f, 0)}, {3, rest}});
  idle.clip.track("Model", eng::ClipChannel::Euler, {{0, eng::Vec3(0)}, {1.5f, {2, 0, -1.5f}}, {3, eng::Vec3(0)}});
  const float length = swing.empty() ? 0.75f : swing.back().at;
  eng::AnimState& hit = a.addState(ContactTool::kSwingState, length);
  hit.clip.length = length;
  hit.events = std::move(events);
  std::vector<std::pair<float, eng::Vec3>> pos, rot;
  for (const SwingKey& k : swing) {
    pos.emplace_back(k.at, rest + k.offset);
    rot.emplace_back(k.at, k.euler);
  }
  hit.clip.track("Model", eng::ClipChannel::Position, pos);
  hit.clip.track("Model", eng::ClipChannel::Euler, rot);
  a.addExit(ContactTool::kSwingState, "Idle", 0.05f);
  a.setDefaultState("Idle");
  return a;
}

}  // namespace gw::toolkit
