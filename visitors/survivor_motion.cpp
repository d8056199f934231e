// How the survivor moves: the symptom states of its controller and their poses, the reaching rigs
// of the symptoms and hand events with their targets, and the face and body shapes that mutants
// and the clown head drive.
#include <string>

#include "engine/anim/animator.h"
#include "engine/anim/ik.h"
#include "engine/anim/pose.h"
#include "engine/anim/shapes.h"
#include "engine/core/entity.h"
#include "visitors/human.h"
#include "visitors/mutant.h"
#include "visitors/survivor_parts.h"
#include "visitors/survivor_poses.h"

namespace gw {

namespace {

struct Reach {
  const char* side;  // "_L" or "_R"
  eng::Vec3 pos;     // target, in the spine's space, metres
};

// Builds a rig whose arms reach for new targets under the spine; returns the rig and its targets.
eng::Rig& addRig(eng::Runtime& rt, eng::Entity& root, const std::string& name, const std::vector<Reach>& reaches,
                 std::vector<eng::Entity*>* targets, float weight) {
  eng::Entity& spine = *root.findDeep("Spine");
  eng::Entity& e = addNode(rt, root, "Rig_" + name, eng::Vec3(0));
  auto& rig = e.addComponent<eng::Rig>();
  rig.weight = weight;
  int i = 0;
  for (const Reach& r : reaches) {
    eng::Entity& target = addNode(rt, spine, name + "Target" + std::to_string(i++), r.pos);
    auto& ik = e.addComponent<eng::TwoBoneIKConstraint>();
    const std::string s(r.side);
    ik.root = root.findDeep("UpperArm" + s);
    ik.mid = root.findDeep("LowerArm" + s);
    ik.tip = root.findDeep("Hand" + s);
    ik.hint = root.findDeep("ElbowHint" + s);
    ik.target = &target;
    ik.targetRotationWeight = 0;  // the hand boxes keep the arm's turn; the targets carry the grip
    if (targets) targets->push_back(&target);
  }
  return rig;
}

void addRigs(eng::Runtime& rt, eng::Entity& root, Human& h) {
  // Symptom rigs rest at weight 0: their animations blend them in and out with SymptomRigEnable/SymptomRigDisable.
  h.rigToAdd = {&addRig(rt, root, "Sneeze", {{"_R", {0.03f, 0.72f, 0.26f}}}, nullptr, 0),
                &addRig(rt, root, "Symptom", {{"_R", {0.05f, 0.66f, 0.27f}}}, nullptr, 0),
                &addRig(rt, root, "Scared", {{"_L", {-0.1f, 0.78f, 0.3f}}, {"_R", {0.1f, 0.78f, 0.3f}}}, nullptr, 0),
                &addRig(rt, root, "Spasm", {{"_L", {-0.08f, 0.35f, 0.22f}}, {"_R", {0.1f, 0.2f, 0.22f}}}, nullptr, 0)};
  std::vector<eng::Entity*> balloon, hands;
  h.rigToAdd.push_back(&addRig(rt, root, "Baloon", {{"_R", {0.32f, 0.78f, 0.22f}}}, &balloon, 1));
  const std::vector<std::pair<const char*, std::vector<Reach>>> events = {
      {"Cat", {{"_R", {0.1f, 0.22f, 0.36f}}, {"_L", {-0.1f, 0.22f, 0.36f}}}},
      {"Maneken", {{"_R", {0.32f, 0.05f, 0.12f}}}},
      {"ShowSomthing", {{"_R", {0.12f, 0.38f, 0.46f}}}},
      {"Barbell", {{"_R", {0.3f, 0.32f, 0.3f}}, {"_L", {-0.3f, 0.32f, 0.3f}}}},
      {"Chainsaw", {{"_R", {0.18f, 0.02f, 0.34f}}, {"_L", {-0.04f, 0.16f, 0.5f}}}},
      {"ArmyHello", {{"_R", {0.13f, 0.76f, 0.2f}}, {"_L", {-0.3f, -0.08f, 0.02f}}}},
      {"BucketHead", {{"_R", {0.22f, 0.86f, 0.06f}}, {"_L", {-0.22f, 0.86f, 0.06f}}}},
  };
  for (const auto& [name, reaches] : events) h.rigToAdd.push_back(&addRig(rt, root, name, reaches, &hands, 1));
  h.HandRight = balloon.front();
  for (eng::Entity* t : hands) h.HandsList.emplace_back(t);
}

void addSymptomStates(eng::Animator& a) {
  for (const SymptomState& s : symptomStates()) {
    eng::AnimState& state = a.addState(s.name, s.seconds, s.loop);
    state.events = s.events;
    a.addTransition("", s.name).when(s.name).fade(0.2f);
    if (!s.loop) a.addExit(s.name, "Idle", 0.25f);
  }
  // Survivors time their own footsteps; a verdict forces the walk from any state.
  if (eng::AnimState* walk = a.state("Walk")) walk->events.clear();
  a.addTransition("", "Walk").when("ForceWalk").fade(0.2f);
}

void addMutationShapes(eng::ShapeWeights& s, Mutant& m) {
  const eng::Vec3 o(0);
  auto both = [](const std::string& part, eng::Vec3 pos, eng::Vec3 euler, eng::Vec3 scale,
                 const std::string& suffix = "") {
    return std::vector<eng::ShapeOffset>{{part + "_L" + suffix, pos, euler, scale},
                                         {part + "_R" + suffix, pos, -euler, scale}};
  };
  auto join = [](std::initializer_list<std::vector<eng::ShapeOffset>> groups) {
    std::vector<eng::ShapeOffset> out;
    for (const auto& g : groups) out.insert(out.end(), g.begin(), g.end());
    return out;
  };
  // The head rises on a stretching neck as the weight goes negative (-5000: half a metre).
  s.addShape({"HeadUp", {{"Head", {0, -0.01f, 0}, o, o}, {"Neck_Mesh", {0, 0.005f, 0}, o, {0, -0.1f, 0}}}});
  s.addShape({"EyeBulge", both("Eye", {0, 0, 0.01f}, o, {0.6f, 0.6f, 0.6f})});
  s.addShape({"ArmLong", join({both("LowerArm", {0, -0.12f, 0}, o, o),
                               both("UpperArm", {0, -0.06f, 0}, o, {0, 0.36f, 0}, "_Mesh")})});
  s.addShape({"JawDrop", {{"Mouth", {0, -0.04f, 0.01f}, o, {0.3f, 3.f, 0}}}});
  s.addShape({"HeadTilt", {{"Head_Mesh", o, {0, 0, 30}, o}}});
  s.addShape({"Hunch", {{"Spine_Mesh", {0, -0.04f, -0.04f}, {25, 0, 0}, {0.1f, -0.1f, 0.1f}}}});
  m.mutagens = {{"BigHead", -60, 300}, {"NoseLong", -100, 500}, {"Heavy", 150, 300},     {"EyeBulge", 150, 300},
                {"ArmLong", 150, 250}, {"JawDrop", 150, 250},   {"HeadTilt", -250, 250}, {"Hunch", 150, 250}};
}

}  // namespace

void buildSurvivorMotion(eng::Runtime& rt, eng::Entity& root, Human& h) {
  addSymptomPoses(rt.system<eng::PoseLibrary>());
  if (auto* a = root.getComponent<eng::Animator>()) addSymptomStates(*a);
  addRigs(rt, root, h);
  if (auto* s = root.getComponent<eng::ShapeWeights>())
    if (auto* m = root.getComponent<Mutant>()) addMutationShapes(*s, *m);
}

}  // namespace gw
