/*
 * Assembles a figure from boxes hung on a tree of joint entities, then adds the components that
 * animate, pose, blink and reach with it. buildTree does the whole assembly, and both
 * buildHumanoid and the registered template go through it. Joints come before the hand rig, which
 * looks them up by name. The pose and shape tables use the same names, so renaming a joint or part
 * means changing it there too.
 */
#include "engine/anim/humanoid.h"

#include "engine/anim/animator.h"
#include "engine/anim/ik.h"
#include "engine/anim/look.h"
#include "engine/anim/part_visuals.h"
#include "engine/anim/pose.h"
#include "engine/anim/rig_part.h"
#include "engine/anim/shapes.h"
#include "engine/core/entity.h"
#include "engine/core/random.h"

namespace eng {

namespace {

// Blinks now and then, as a face at rest does.
class Blinker : public Component {
 public:
  // A random first delay keeps figures that start together from blinking in step.
  void onStart() override { next_ = random().range(1.f, 4.f); }
  void onUpdate() override {
    next_ -= time().deltaTime();
    if (next_ > 0) return;
    next_ = random().range(2.f, 5.f);
    // Without ShapeWeights on the entity the timer still runs and simply plays nothing.
    if (auto* s = entity().getComponent<ShapeWeights>()) s->playFaceAnimation("Blink", 0.2f, 1);
  }

 private:
  float next_ = 2;  // seconds to the next blink
};

const Color kSkin = Color::rgb(224, 172, 138);
const Color kShirt = Color::rgb(150, 40, 35);
const Color kPants = Color::rgb(40, 50, 80);
const Color kShoes = Color::rgb(35, 28, 22);
const Color kHair = Color::rgb(60, 40, 25);
const Color kEyeWhite = Color::rgb(245, 245, 240);
const Color kPupil = Color::rgb(20, 20, 25);
const Color kBrow = Color::rgb(35, 25, 18);
const Color kMouth = Color::rgb(110, 20, 25);

Entity& joint(Runtime& rt, Entity& parent, const char* name, Vec3 position) {
  Entity& e = rt.createEntity(name, &parent);
  e.transform().setLocalPosition(position);
  return e;
}

// A visible box of size metres, centred offset from its joint.
Entity& box(Runtime& rt, Entity& joint, std::string name, Vec3 size, Vec3 offset, const char* role,
            const Color& color) {
  // Inside this function joint is the parameter, which hides the helper of the same name.
  Entity& e = rt.createEntity(std::move(name), &joint);
  e.transform().setLocalPosition(offset);
  auto& p = e.addComponent<RigPart>();
  p.shape = PartShape::Box;
  p.size = size;
  p.role = role;
  p.setColor(color);
  // Shape, size, role and colour are all set before the visual is attached.
  attachPartVisual(p);
  return e;
}

// One side of the body: sign -1 is the figure's left (-X), +1 its right.
void buildLimbs(Runtime& rt, Entity& hips, Entity& spine, float sign, const char* side) {
  // With side "_L", name("Hand") gives "Hand_L" and mesh("Hand") gives "Hand_L_Mesh", the spelling
  // that the shapes rely on.
  auto name = [side](const char* base) { return std::string(base) + side; };
  auto mesh = [side](const char* base) { return std::string(base) + side + "_Mesh"; };
  Entity& upperArm = joint(rt, spine, name("UpperArm").c_str(), {0.29f * sign, 0.5f, 0});
  box(rt, upperArm, mesh("UpperArm"), {0.14f, 0.33f, 0.15f}, {0, -0.15f, 0}, "shirt", kShirt);
  Entity& lowerArm = joint(rt, upperArm, name("LowerArm").c_str(), {0, -0.31f, 0});
  box(rt, lowerArm, mesh("LowerArm"), {0.12f, 0.3f, 0.12f}, {0, -0.14f, 0}, "skin", kSkin);
  Entity& hand = joint(rt, lowerArm, name("Hand").c_str(), {0, -0.29f, 0});
  box(rt, hand, mesh("Hand"), {0.11f, 0.13f, 0.11f}, {0, -0.06f, 0}, "skin", kSkin);

  Entity& upperLeg = joint(rt, hips, name("UpperLeg").c_str(), {0.1f * sign, -0.06f, 0});
  box(rt, upperLeg, mesh("UpperLeg"), {0.18f, 0.44f, 0.19f}, {0, -0.2f, 0}, "pants", kPants);
  Entity& lowerLeg = joint(rt, upperLeg, name("LowerLeg").c_str(), {0, -0.42f, 0});
  box(rt, lowerLeg, mesh("LowerLeg"), {0.16f, 0.36f, 0.17f}, {0, -0.16f, 0}, "pants", kPants);
  // From hips at 0.85 the leg joints drop 0.06, 0.42 and 0.33, which leaves this one at 0.04. The
  // foot box is 0.08 tall and centred on it, so the sole rests at y = 0. A change to a leg length
  // needs a matching change to the hips height in buildTree.
  Entity& foot = joint(rt, lowerLeg, name("Foot").c_str(), {0, -0.33f, 0});
  box(rt, foot, mesh("Foot"), {0.16f, 0.08f, 0.28f}, {0, 0, 0.05f}, "shoes", kShoes);

  // Hand targets and elbow hints for the reaching rig, carried by the body.
  Entity& target = joint(rt, spine, name("HandTarget").c_str(), {0.25f * sign, 0.25f, 0.35f});
  target.transform().setLocalEulerAngles({0, 0, 0});
  // Outside and behind the body, since the figure faces +Z, so that the hint lies on the side an
  // elbow points to.
  joint(rt, spine, name("ElbowHint").c_str(), {0.6f * sign, 0.25f, -0.4f});
}

void buildFace(Runtime& rt, Entity& head) {
  // Head_Mesh is 0.32 deep, so its front is at 0.16. A part 0.02 thick centred at 0.165 reaches
  // 0.175 and stands 0.015 proud of the head.
  const float front = 0.165f;  // the face plane, metres ahead of the neck
  for (float sign : {-1.f, 1.f}) {
    const std::string s = sign < 0 ? "_L" : "_R";
    Entity& eye = box(rt, head, "Eye" + s, {0.09f, 0.085f, 0.02f}, {0.075f * sign, 0.25f, front}, "eye", kEyeWhite);
    // Hung on the eye, not the head, so the pupil is carried along when the eye moves.
    box(rt, eye, "Pupil" + s, {0.045f, 0.05f, 0.012f}, {0, -0.005f, 0.012f}, "pupil", kPupil);
    box(rt, head, "Brow" + s, {0.1f, 0.026f, 0.024f}, {0.078f * sign, 0.315f, front + 0.005f}, "brow", kBrow);
    box(rt, head, "MouthCorner" + s, {0.04f, 0.024f, 0.02f}, {0.085f * sign, 0.115f, front}, "mouth", kMouth);
  }
  box(rt, head, "Mouth", {0.13f, 0.028f, 0.02f}, {0, 0.115f, front}, "mouth", kMouth);
  box(rt, head, "Nose", {0.05f, 0.075f, 0.05f}, {0, 0.185f, front + 0.02f}, "skin", kSkin);
  box(rt, head, "Hair", {0.37f, 0.1f, 0.35f}, {0, 0.42f, -0.01f}, "hair", kHair);
  box(rt, head, "HairBack", {0.37f, 0.22f, 0.06f}, {0, 0.3f, -0.16f}, "hair", kHair);
}

void addHandRig(Runtime& rt, Entity& root) {
  Entity& rigEntity = rt.createEntity("HandRig", &root);
  rigEntity.addComponent<Rig>();
  for (const char* side : {"_L", "_R"}) {
    auto& ik = rigEntity.addComponent<TwoBoneIKConstraint>();
    const std::string s(side);
    // These lookups need the limbs, targets and hints of both sides to exist already, which is why
    // buildTree calls this last.
    ik.root = root.findDeep("UpperArm" + s);
    ik.mid = root.findDeep("LowerArm" + s);
    ik.tip = root.findDeep("Hand" + s);
    ik.target = root.findDeep("HandTarget" + s);
    ik.hint = root.findDeep("ElbowHint" + s);
    ik.targetRotationWeight = 0;
  }
  root.addComponent<RigBuilder>();  // no layers until the game adds the rigs it wants
}

Entity& buildTree(Runtime& rt, Entity* parent, std::string name) {
  Entity& root = rt.createEntity(std::move(name), parent);
  Entity& hips = joint(rt, root, "Hips", {0, 0.85f, 0});
  box(rt, hips, "Hips_Mesh", {0.38f, 0.2f, 0.24f}, {0, -0.02f, 0}, "pants", kPants);
  Entity& spine = joint(rt, hips, "Spine", {0, 0.08f, 0});
  box(rt, spine, "Spine_Mesh", {0.46f, 0.56f, 0.27f}, {0, 0.27f, 0}, "shirt", kShirt);
  Entity& head = joint(rt, spine, "Head", {0, 0.52f, 0});
  // The scale also applies to everything under the head: an eye placed at 0.25 ends up 0.2875
  // above the joint. Sizes and offsets in buildFace are therefore values before scaling.
  head.transform().setLocalScale(Vec3(1.15f));  // a big head, so faces read from the inspection distance
  box(rt, head, "Neck_Mesh", {0.12f, 0.1f, 0.12f}, {0, 0.03f, 0}, "skin", kSkin);
  box(rt, head, "Head_Mesh", {0.34f, 0.36f, 0.32f}, {0, 0.24f, 0}, "skin", kSkin);
  buildFace(rt, head);
  buildLimbs(rt, hips, spine, -1, "_L");
  buildLimbs(rt, hips, spine, 1, "_R");

  addHumanoidStates(root.addComponent<Animator>());
  addHumanoidShapes(root.addComponent<ShapeWeights>());
  root.addComponent<PoseDriver>();
  root.addComponent<CharacterLook>();
  root.addComponent<Blinker>();
  addHandRig(rt, root);
  return root;
}

}  // namespace

Entity& buildHumanoid(Runtime& runtime, Entity* parent, std::string name) {
  Entity* root = nullptr;
  // The lambda captures root and name by reference, and root is dereferenced right afterwards, so
  // this relies on construct having run it before returning.
  runtime.construct([&] { root = &buildTree(runtime, parent, std::move(name)); });
  return *root;
}

void registerHumanoidTemplate(Runtime& runtime) {
  runtime.registerTemplate(kHumanoidTemplate, [](Runtime& rt) { return &buildTree(rt, nullptr, kHumanoidTemplate); });
}

void addHumanoidStates(Animator& a) {
  a.addState("Idle", 3.f, true);
  a.addState("Walk", 1.f, true);
  // The two transitions test opposite values of one bool, so setting it starts the walk and
  // clearing it leads back to idle.
  a.addTransition("Idle", "Walk").when("Walk", true).fade(0.2f);
  a.addTransition("Walk", "Idle").when("Walk", false).fade(0.25f);
  // Names and lengths come from the table in the header. A new row there adds a state, a trigger
  // and the way back to Idle, but its pose has to be added in addHumanoidPoses under the same
  // name.
  for (auto [name, seconds] : kHumanoidGestures) {
    a.addState(name, seconds);
    a.addTransition("", name).when(name).fade(0.2f);
    a.addExit(name, "Idle", 0.25f);
  }
}

void addFootstepEvents(Animator& animator, const std::string& operation) {
  // Needs addHumanoidStates to have run first; without a Walk state nothing is added. Each call
  // appends two more events, so a second call would make every foot fall fire twice.
  if (AnimState* walk = animator.state("Walk"))
    for (float at : {0.25f, 0.75f}) walk->events.emplace_back(at, operation);
}

}  // namespace eng
