/*
 * Assembles the parts that tool builders attach to a tool entity: its model child, sound source,
 * glowing pieces and swing animation. The model must exist and stand in its rest pose before the
 * animator is made, because every key is stored as that pose plus an offset. The layer pass comes
 * last.
 */
#include "player/tool_kit.h"

#include "engine/anim/part_visuals.h"
#include "player/contact_tools.h"

namespace gw::toolkit {

eng::Entity& modelOf(eng::Runtime& rt, eng::Entity& tool, const char* name) {
  if (eng::Entity* m = tool.find(name)) return *m;
  return rt.createEntity(name, &tool);
}

eng::AudioSource& toolSource(eng::Entity& tool) {
  // Adds a component on each call, so a builder calls this once per tool and keeps the reference.
  auto& aus = tool.addComponent<eng::AudioSource>();
  aus.spatial.blend = 0;
  return aus;
}

// Runs after the child parts are created, since it reaches just those present at the time.
void finish(eng::Entity& tool) { tool.setLayerRecursive(tool.layer()); }

eng::MaterialPtr glowMaterial(const eng::Color& color, float strength) {
  auto m = eng::makeMaterial(color);
  // Strength scales colour but not alpha: (0.45, 0.9, 1) at 1.5 emits (0.675, 1.35, 1.5), past 1
  // on purpose for a glow.
  m->emission = eng::Color(color.r * strength, color.g * strength, color.b * strength, 1);
  m->unlit = true;
  if (color.a < 1) {
    m->transparent = true;
    m->renderQueue = eng::Material::kQueueTransparent;
    m->doubleSided = true;
  }
  return m;
}

eng::MeshRenderer& addGlowPiece(eng::Runtime& rt, eng::Entity& parent, const std::string& name, int shape,
                                const eng::Vec3& size, const eng::Vec3& pos, const eng::Vec3& euler,
                                eng::MaterialPtr material) {
  eng::Entity& e = rt.createEntity(name, &parent);
  e.transform().setLocalPosition(pos);
  e.transform().setLocalEulerAngles(euler);
  return e.addComponent<eng::MeshRenderer>(rt.system<eng::PartMeshes>().mesh(shape, size), std::move(material));
}

eng::Animator& swingAnimator(eng::Entity& tool, const eng::Entity& model, const std::vector<SwingKey>& swing,
                             std::vector<eng::AnimEvent> events) {
  auto& a = tool.addComponent<eng::Animator>();
  const std::string path = model.name();
  const eng::Vec3 rest = model.transform().localPosition();
  const eng::Vec3 restEuler = model.transform().localEulerAngles();
  eng::AnimState& idle = a.addState("Idle", 3, true);
  idle.clip.length = 3;
  idle.clip.loop = true;
  // First and last keys are equal, so the loop closes without a jump.
  idle.clip.track(path, eng::ClipChannel::Position, {{0, rest}, {1.5f, rest + eng::Vec3(0, 0.008f, 0)}, {3, rest}});
  idle.clip.track(path, eng::ClipChannel::Euler,
                  {{0, restEuler}, {1.5f, restEuler + eng::Vec3(1.5f, 0, -1)}, {3, restEuler}});
  // The last key sets the length, so keys must be in time order; a swing ending at 1.03 lasts 1.03
  // seconds. Without keys it lasts 0.75.
  const float length = swing.empty() ? 0.75f : swing.back().at;
  eng::AnimState& hit = a.addState(ContactTool::kSwingState, length);
  hit.clip.length = length;
  hit.events = std::move(events);
  std::vector<std::pair<float, eng::Vec3>> pos, rot;
  for (const SwingKey& k : swing) {
    pos.emplace_back(k.at, rest + k.offset);
    rot.emplace_back(k.at, restEuler + k.euler);
  }
  hit.clip.track(path, eng::ClipChannel::Position, pos);
  hit.clip.track(path, eng::ClipChannel::Euler, rot);
  a.addExit(ContactTool::kSwingState, "Idle", 0.05f);
  a.setDefaultState("Idle");
  return a;
}

}  // namespace gw::toolkit
