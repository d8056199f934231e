// The humanoid's face and body shapes. Offsets are at weight 100; "_L" is the figure's left (-X).
#include "engine/anim/humanoid.h"
#include "engine/anim/shapes.h"

namespace eng {

namespace {

// The same offset on both sides, with x positions and z turns mirrored for the right.
std::vector<ShapeOffset> mirrored(const std::string& part, Vec3 position, Vec3 euler, Vec3 scale,
                                  const std::string& suffix = {}) {
  // Y turns flip as well, while X turns and scale stay the same on both sides. Smile turns the
  // left mouth corner by -35, so the right one gets 35. The suffix goes after the side, as in
  // "UpperLeg_L_Mesh".
  return {{part + "_L" + suffix, position, euler, scale},
          {part + "_R" + suffix, {-position.x, position.y, position.z}, {euler.x, -euler.y, -euler.z}, scale}};
}

// The same offset on both sides, unmirrored (both eyes look the same way).
std::vector<ShapeOffset> both(const std::string& part, Vec3 position) {
  return {{part + "_L", position, Vec3(0), Vec3(0)}, {part + "_R", position, Vec3(0), Vec3(0)}};
}

ShapeDef shape(std::string name, std::initializer_list<std::vector<ShapeOffset>> groups) {
  ShapeDef def{std::move(name), {}};
  // Flattens the groups into one list, so a shape can mix mirrored, paired and single parts.
  for (const auto& g : groups) def.offsets.insert(def.offsets.end(), g.begin(), g.end());
  return def;
}

std::vector<ShapeOffset> one(const std::string& part, Vec3 position, Vec3 euler, Vec3 scale) {
  return {{part, position, euler, scale}};
}

}  // namespace

void addHumanoidShapes(ShapeWeights& s) {
  const Vec3 o(0);
  s.addShape(shape("Blink", {mirrored("Eye", o, o, {0, -0.9f, 0})}));
  // The mouth loses 0.45 of its width and gains 2.6 times its height, turning the 0.13 by 0.028
  // bar into an opening of about 0.07 by 0.1. The corners shrink to nothing so that they don't
  // stick out beside it.
  s.addShape(shape("Surprise",
                   {mirrored("Brow", {0, 0.035f, 0}, o, o), mirrored("Eye", o, o, {0.25f, 0.4f, 0}),
                    one("Mouth", {0, -0.012f, 0}, o, {-0.45f, 2.6f, 0}), mirrored("MouthCorner", o, o, {-1, -1, -1})}));
  s.addShape(shape("Smile", {mirrored("MouthCorner", {0, 0.014f, 0}, {0, 0, -35}, o), one("Mouth", o, o, {0.2f, 0, 0}),
                             mirrored("Eye", o, o, {0, -0.3f, 0}), mirrored("Brow", {0, 0.01f, 0}, o, o)}));
  // The brow turn has the opposite sign to the one in Sad, which tilts the brows the other way.
  s.addShape(
      shape("Angry", {mirrored("Brow", {0, -0.02f, 0}, {0, 0, -24}, o), mirrored("Eye", o, o, {0, -0.35f, 0}),
                      one("Mouth", o, o, {-0.3f, 0.3f, 0}), mirrored("MouthCorner", {0, -0.008f, 0}, {0, 0, 22}, o)}));
  s.addShape(
      shape("Sad", {mirrored("Brow", {0, 0.012f, 0}, {0, 0, 22}, o), mirrored("Eye", o, o, {0, -0.2f, 0}),
                    one("Mouth", o, o, {-0.2f, 0, 0}), mirrored("MouthCorner", {0, -0.012f, 0}, {0, 0, 35}, o)}));
  // The mouth grows about its centre, so it is also moved down; most of the added height then goes
  // towards the chin.
  s.addShape(shape("MouthOpen", {one("Mouth", {0, -0.022f, 0}, o, {0.05f, 3.6f, 0}),
                                 mirrored("MouthCorner", {0, -0.016f, 0}, o, o)}));
  // Only the left brow rises and only the right one turns, so each side is listed by itself
  // instead of mirrored.
  s.addShape(
      shape("Thoughtful", {one("Brow_L", {0, 0.03f, 0}, o, o), one("Brow_R", o, {0, 0, 10}, o),
                           one("Mouth", {0.025f, 0, 0}, o, {-0.35f, 0, 0}), both("Pupil", {0.012f, 0.014f, 0})}));
  s.addShape(shape("LookLeft", {both("Pupil", {-0.018f, 0, 0})}));
  s.addShape(shape("LookRight", {both("Pupil", {0.018f, 0, 0})}));
  s.addShape(shape("BrowLow", {mirrored("Brow", {0, -0.02f, 0}, o, o)}));
  // Growing the nose 2.2 times in depth about its centre would push it equally into the head. The
  // 0.02 shift sends most of it forward: the tip gains 0.05, the back only 0.01.
  s.addShape(shape("NoseLong", {one("Nose", {0, 0, 0.02f}, o, {0, 0, 1.2f})}));
  // Acts on the joint, so the face and hair grow with the skull.
  s.addShape(shape("BigHead", {one("Head", o, o, {0.25f, 0.25f, 0.25f})}));
  // Acts on the visible boxes and leaves the joints alone, so the limbs below aren't stretched.
  // Height stays at 0, which keeps the boxes fitted to the joint spacing.
  s.addShape(shape("Heavy", {one("Spine_Mesh", o, o, {0.35f, 0, 0.5f}), one("Hips_Mesh", o, o, {0.3f, 0, 0.4f}),
                             mirrored("UpperLeg", o, o, {0.2f, 0, 0.2f}, "_Mesh"),
                             mirrored("UpperArm", o, o, {0.15f, 0, 0.15f}, "_Mesh")}));
  s.addShape(shape("Thin", {one("Spine_Mesh", o, o, {-0.22f, 0, -0.2f}), one("Hips_Mesh", o, o, {-0.15f, 0, -0.1f}),
                            mirrored("UpperLeg", o, o, {-0.15f, 0, -0.15f}, "_Mesh"),
                            mirrored("UpperArm", o, o, {-0.15f, 0, -0.15f}, "_Mesh")}));

  s.addFaceAnimation({"Talk", {{"MouthOpen", 45, 4}}});  // spoken lines play it at power 2
  s.addFaceAnimation({"Laugh", {{"Smile", 100, 0}, {"MouthOpen", 70, 6}}});
  s.addFaceAnimation({"Sadness", {{"Sad", 100, 0}}});
  // Weights are out of 100, so Sad at 40 contributes 0.0048 of its 0.012 brow lift.
  s.addFaceAnimation({"Scared", {{"Surprise", 100, 0}, {"Sad", 40, 0}}});
}

}  // namespace eng
