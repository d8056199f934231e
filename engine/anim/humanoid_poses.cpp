// The humanoid's pose library. Angles in degrees relative to the rest pose (arms hanging, legs
// straight): -X lifts a limb forward, +X bends a knee back or leans the spine and head forward,
// +Z swings the right arm out to the side (-Z the left), Y turns.
#include "engine/anim/humanoid.h"
#include "engine/anim/pose.h"

namespace eng {

namespace {

// The pose tables keep one joint per line.
// clang-format off
Pose idle() {
  Pose p;
  // Left and right Z angles have opposite signs because +Z moves the right arm outwards and the
  // left arm inwards.
  p.joints = {{"Spine", {1, 0, 0}, {1.5f, 0, 0}, 1},
              {"Head", {0, 0, 0}, {0, 7, 1.5f}, 1, 0.2f},
              {"UpperArm_L", {2, 0, -6}, {0, 0, -1.5f}, 1},
              {"UpperArm_R", {2, 0, 6}, {0, 0, 1.5f}, 1},
              {"LowerArm_L", {-10, 0, 0}},
              {"LowerArm_R", {-10, 0, 0}}};
  p.bob = -0.008f;
  p.bobCycles = 1;
  return p;
}

Pose walk() {
  Pose p;
  // Legs get opposite second angles so that one goes forward while the other goes back, and each
  // arm opposes the leg on its own side. The knees have equal first and second angles, 22 and 22,
  // so they range from 0 to 44 and don't bend the wrong way. Their last values, 0.25 and 0.75, lie
  // half a cycle apart, which bends them in turn.
  p.joints = {{"UpperLeg_L", {0, 0, 0}, {-28, 0, 0}, 1},
              {"UpperLeg_R", {0, 0, 0}, {28, 0, 0}, 1},
              {"LowerLeg_L", {22, 0, 0}, {22, 0, 0}, 1, 0.25f},
              {"LowerLeg_R", {22, 0, 0}, {22, 0, 0}, 1, 0.75f},
              {"Foot_L", {0, 0, 0}, {-10, 0, 0}, 1, 0.1f},
              {"Foot_R", {0, 0, 0}, {10, 0, 0}, 1, 0.1f},
              {"UpperArm_L", {0, 0, -5}, {24, 0, 0}, 1},
              {"UpperArm_R", {0, 0, 5}, {-24, 0, 0}, 1},
              {"LowerArm_L", {-22, 0, 0}, {-8, 0, 0}, 1},
              {"LowerArm_R", {-22, 0, 0}, {8, 0, 0}, 1},
              {"Spine", {5, 0, 0}, {0, 5, 0}, 1},
              {"Head", {-3, 0, 0}, {0, -4, 0}, 1}};
  p.bob = -0.05f;  // the hips drop as the stride opens
  // Two dips per cycle, one for each step, in line with the two footstep events.
  p.bobCycles = 2;
  return p;
}

Pose wave() {
  Pose p;
  // Set on the poses of the gesture states; idle and walk leave it at its default.
  p.gesture = true;
  // 150 degrees out to the side brings the arm 30 short of straight up. Upper arm and forearm
  // share the count 5, so they wave together.
  p.joints = {{"UpperArm_R", {-10, 0, 150}, {0, 0, 4}, 5},
              {"LowerArm_R", {0, 0, 0}, {0, 0, 28}, 5},
              {"Head", {0, 8, 0}, {0, 0, 5}, 2},
              {"Spine", {0, 0, -3}}};
  p.face = {{"Smile", 90}};
  return p;
}

Pose point() {
  Pose p;
  p.gesture = true;
  // -88 about X lifts the arm almost level in front, and the small elbow and wrist angles keep it
  // nearly straight.
  p.joints = {{"UpperArm_R", {-88, -10, 4}},
              {"LowerArm_R", {-4, 0, 0}},
              {"Hand_R", {-5, 0, 0}},
              {"Spine", {0, 12, 0}},
              {"Head", {4, 10, 0}, {3, 0, 0}, 2}};
  p.face = {{"Angry", 35}, {"Surprise", 25}};
  return p;
}

Pose cough() {
  Pose p;
  p.gesture = true;
  // Spine, head, mouth and bob all use 3, so each cough moves them together. The head hangs on the
  // spine, so their leans of 18 and 12 add up to 30.
  p.joints = {{"Spine", {18, 0, 0}, {8, 0, 0}, 3},
              {"Head", {12, 0, 0}, {7, 0, 0}, 3},
              {"UpperArm_R", {-55, 0, -28}},
              {"LowerArm_R", {-115, 0, 0}},
              {"UpperArm_L", {-10, 0, -4}},
              {"LowerArm_L", {-30, 0, 0}}};
  p.face = {{"Blink", 70}, {"MouthOpen", 70, 3}, {"Sad", 30}};
  p.bob = -0.03f;
  p.bobCycles = 3;
  return p;
}

Pose laugh() {
  Pose p;
  p.gesture = true;
  // Negative X leans the body and head back, and the arm Z signs are the reverse of idle, drawing
  // both arms in. The shared 6 keeps body, mouth and bob on one beat.
  p.joints = {{"Spine", {-9, 0, 0}, {5, 0, 0}, 6},
              {"Head", {-14, 0, 0}, {6, 0, 0}, 6},
              {"UpperArm_L", {-25, 0, 22}},
              {"UpperArm_R", {-25, 0, -22}},
              {"LowerArm_L", {-75, 0, 0}},
              {"LowerArm_R", {-75, 0, 0}}};
  p.face = {{"Smile", 100}, {"MouthOpen", 80, 6}, {"Blink", 40}};
  p.bob = 0.02f;
  p.bobCycles = 6;
  return p;
}

Pose handsUp() {
  Pose p;
  p.gesture = true;
  // The angles mirror each other and stop 15 degrees short of vertical.
  p.joints = {{"UpperArm_L", {-8, 0, -165}, {0, 0, -4}, 3},
              {"UpperArm_R", {-8, 0, 165}, {0, 0, 4}, 3},
              {"LowerArm_L", {-18, 0, 0}},
              {"LowerArm_R", {-18, 0, 0}},
              {"Spine", {-6, 0, 0}},
              {"Head", {-8, 0, 0}, {0, 6, 0}, 2}};
  p.face = {{"Surprise", 100}, {"Sad", 30}};
  return p;
}

Pose talk() {
  Pose p;
  p.gesture = true;
  // Right arm, head and mouth run at different counts, 3, 2 and 7, so the talking doesn't look
  // like one repeated beat.
  p.joints = {{"UpperArm_R", {-30, 0, 12}, {-6, 0, 0}, 3},
              {"LowerArm_R", {-65, 0, 0}, {14, 0, 0}, 3},
              {"UpperArm_L", {-12, 0, -8}},
              {"LowerArm_L", {-35, 0, 0}, {8, 0, 0}, 2, 0.3f},
              {"Head", {0, 0, 0}, {3, 7, 0}, 2}};
  p.face = {{"MouthOpen", 40, 7}, {"Smile", 20}};
  return p;
}

// clang-format on

}  // namespace

// The keys match the state names made by addHumanoidStates, including those from
// kHumanoidGestures, so a rename has to be made in both places.
void addHumanoidPoses(PoseLibrary& library) {
  library.add("Idle", idle());
  library.add("Walk", walk());
  library.add("Wave", wave());
  library.add("Point", point());
  library.add("Cough", cough());
  library.add("Laugh", laugh());
  library.add("HandsUp", handsUp());
  library.add("Talk", talk());
}

}  // namespace eng
