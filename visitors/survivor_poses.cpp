// Symptom poses. Angles in degrees relative to the rest pose (arms hanging, legs straight): -X lifts
// a limb forward, +X bends a knee back or leans the spine and head forward, +Z swings the right arm
// out to the side (-Z the left), Y turns.
#include "visitors/survivor_poses.h"

namespace gw {

namespace {

eng::AnimEvent call(float at, const char* op) { return {at, op}; }
// The sound type travels in the event's last field: the states below use 1 for sneezes, 2 for
// coughs and 3 for laughs.
eng::AnimEvent sound(float at, int type) { return {at, "PlayRandomSound", "", 0, type}; }

// The reaching rig blends in over the gesture and out before it ends.
std::vector<eng::AnimEvent> reaching(std::vector<eng::AnimEvent> more) {
  // The rig events go after the caller's own, so the list is not sorted by time: Sneez1 ends up
  // with 0.5, 0.05, 0.8. Each one-shot state passes through here; without the disable event,
  // nothing in its own events would let the arm down again.
  more.push_back(call(0.05f, "SymptomRigEnable"));
  more.push_back(call(0.8f, "SymptomRigDisable"));
  return more;
}

// Used for the one-shot symptoms. The looping poses fill an eng::Pose themselves and leave the
// gesture flag at its default, so a state whose loop flag changes in symptomStates needs its pose
// builder changed too.
eng::Pose gesture(std::vector<eng::JointMotion> joints, std::vector<eng::FaceChannel> face, float bob = 0,
                  float bobCycles = 2) {
  eng::Pose p;
  p.gesture = true;
  p.joints = std::move(joints);
  p.face = std::move(face);
  p.bob = bob;
  p.bobCycles = bobCycles;
  return p;
}

// side is 1 or -1 and flips the head's turn and the left arm's lift, which makes two variants from
// one pose. The right arm stays the same in both, because the Sneeze rig reaches with the right
// hand.
eng::Pose sneeze(float side) {
  return gesture({{"Spine", {-10, 0, 0}, {22, 0, 0}, 1, 0.5f},
                  {"Head", {-18, 6 * side, 0}, {30, 0, 0}, 1, 0.5f},
                  {"UpperArm_R", {-60, 0, -25}},
                  {"LowerArm_R", {-110, 0, 0}},
                  {"UpperArm_L", {-8 * side, 0, -10}}},
                 {{"Blink", 90}, {"MouthOpen", 60, 0}, {"Surprise", 40}}, -0.03f, 1);
}

eng::Pose cough(float depth) {
  return gesture({{"Spine", {20 * depth, 0, 0}, {9, 0, 0}, 4},
                  {"Head", {14 * depth, 0, 0}, {8, 0, 0}, 4},
                  {"UpperArm_R", {-55, 0, -28}},
                  {"LowerArm_R", {-115, 0, 0}},
                  {"UpperArm_L", {-20, 0, -10}},
                  {"LowerArm_L", {-60, 0, 0}}},
                 {{"Blink", 70}, {"MouthOpen", 80, 4}, {"Sad", 40}}, -0.03f, 4);
}

eng::Pose headache(float side) {
  return gesture({{"Head", {10, 10 * side, 8 * side}, {0, 0, 6}, 2},
                  {"Spine", {8, 0, 0}},
                  {"UpperArm_R", {-40, 0, 120}},
                  {"LowerArm_R", {-120, 0, 0}},
                  {"UpperArm_L", {-40 * side, 0, -60 * side}},
                  {"LowerArm_L", {-90 * side, 0, 0}}},
                 {{"Sad", 100}, {"Blink", 60}, {"BrowLow", 80}});
}

// The raised forearm swings by a small 6 degrees at a quick 6 cycles, which reads as rubbing the
// closed eye.
eng::Pose eye() {
  return gesture({{"Head", {8, -8, 0}, {0, 0, 4}, 3},
                  {"UpperArm_R", {-70, 0, -20}},
                  {"LowerArm_R", {-125, 0, 0}, {6, 0, 0}, 6},
                  {"Hand_R", {-10, 0, 0}}},
                 {{"Blink", 100, 0}, {"Thoughtful", 60}});
}

// Eight dances: hips, arms and head swing at different rates and spreads.
eng::Pose dance(int n) {
  // spread repeats every four dances (42, 54, 66, 30 for n = 1 to 4), so the terms in k keep the
  // later four apart: dances 1 and 5 both spread 42 degrees but lift the arms 45 and 65.
  const float k = static_cast<float>(n);
  const float spread = 30 + 12 * (n % 4);
  eng::Pose p;
  // Cycle counts are whole numbers, so a joint is back where it started when the looping pass
  // repeats. The thighs swing in opposite directions, and the shins bend 15 plus or minus 15
  // degrees, staying between 0 and 30 so a knee does not fold forward.
  p.joints = {{"Spine", {0, 0, 0}, {0, 20 + 3 * k, 8}, static_cast<float>(1 + n % 3)},
              {"Head", {0, 0, 0}, {10, 15, 10 + k}, 2},
              {"UpperArm_L", {-40 - 5 * k, 0, -spread}, {30, 0, -25}, static_cast<float>(1 + n % 2)},
              {"UpperArm_R", {-40 - 5 * k, 0, spread}, {-30, 0, 25}, static_cast<float>(1 + n % 2), 0.5f},
              {"LowerArm_L", {-60, 0, 0}, {30, 0, 0}, 2},
              {"LowerArm_R", {-60, 0, 0}, {30, 0, 0}, 2, 0.5f},
              {"UpperLeg_L", {0, 0, 0}, {-20 - k, 0, -6}, 1},
              {"UpperLeg_R", {0, 0, 0}, {20 + k, 0, 6}, 1},
              {"LowerLeg_L", {15, 0, 0}, {15, 0, 0}, 1, 0.25f},
              {"LowerLeg_R", {15, 0, 0}, {15, 0, 0}, 1, 0.75f}};
  p.face = {{"Smile", 60}, {"MouthOpen", 40, 2}};
  p.bob = 0.06f;
  p.bobCycles = 2;
  return p;
}

eng::Pose shivering() {
  eng::Pose p;
  // Swings of a few degrees at 14 to 16 cycles in a one-second pass make a tremble; the unequal
  // counts keep spine, head and arms from moving as one block.
  p.joints = {{"Spine", {12, 0, 0}, {0, 3, 2}, 14},
              {"Head", {10, 0, 0}, {0, 4, 3}, 16},
              {"UpperArm_L", {-45, 0, 30}, {0, 0, 3}, 15},
              {"UpperArm_R", {-45, 0, -30}, {0, 0, 3}, 15, 0.5f},
              {"LowerArm_L", {-95, 0, 0}},
              {"LowerArm_R", {-95, 0, 0}}};
  p.face = {{"Sad", 70}, {"MouthOpen", 25, 14}};
  p.bob = -0.01f;
  p.bobCycles = 14;
  return p;
}

eng::Pose laughing(float wild) {
  eng::Pose p;
  // wild scales both the spine's backward lean and its swing: at 1.5 it rests at -15 and swings
  // 12, from -27 to -3, so the body rocks without tipping forward.
  p.joints = {{"Spine", {-10 * wild, 0, 0}, {8 * wild, 0, 0}, 6},
              {"Head", {-18 * wild, 0, 0}, {8, 0, 0}, 6},
              {"UpperArm_L", {-25, 0, 20}, {0, 0, 10}, 3},
              {"UpperArm_R", {-25, 0, -20}, {0, 0, 10}, 3},
              {"LowerArm_L", {-80, 0, 0}},
              {"LowerArm_R", {-80, 0, 0}}};
  p.face = {{"Smile", 100}, {"MouthOpen", 90, 6}};
  p.bob = 0.025f;
  p.bobCycles = 6;
  return p;
}

eng::Pose scared() {
  eng::Pose p;
  // Thighs 15 degrees forward with knees bent 30 back make a crouch, and the negative bob goes
  // with it.
  p.joints = {{"Spine", {22, 0, 0}, {2, 0, 0}, 8}, {"Head", {18, 0, 0}, {0, 12, 0}, 3}, {"UpperArm_L", {-95, 0, 10}},
              {"UpperArm_R", {-95, 0, -10}},       {"LowerArm_L", {-100, 0, 0}},        {"LowerArm_R", {-100, 0, 0}},
              {"UpperLeg_L", {-15, 0, 0}},         {"UpperLeg_R", {-15, 0, 0}},         {"LowerLeg_L", {30, 0, 0}},
              {"LowerLeg_R", {30, 0, 0}}};
  p.face = {{"Surprise", 100}, {"Sad", 60}};
  p.bob = -0.1f;
  p.bobCycles = 0.5f;
  return p;
}

eng::Pose spasm(float side) {
  eng::Pose p;
  // side tips just the resting lean of spine and head. Cycle counts of 5, 6 and 7 keep the joints
  // out of step within a pass, so the jerking looks irregular.
  p.joints = {{"Spine", {10, 0, 10 * side}, {12, 15, 10}, 5}, {"Head", {0, 0, 20 * side}, {20, 25, 15}, 7, 0.3f},
              {"UpperArm_L", {-30, 0, -40}, {40, 0, 30}, 6},  {"UpperArm_R", {-50, 0, 30}, {35, 0, 35}, 5, 0.4f},
              {"LowerArm_L", {-70, 0, 0}, {40, 0, 0}, 7},     {"LowerArm_R", {-60, 0, 0}, {40, 0, 0}, 6}};
  p.face = {{"Angry", 80}, {"MouthOpen", 60, 5}, {"Blink", 50, 7}};
  return p;
}

}  // namespace

const std::vector<SymptomState>& symptomStates() {
  // Built on the first call and constant afterwards, so callers may keep the reference. Each name
  // doubles as trigger and state in the animator and as the key of its pose, so a new row also
  // needs an entry in addSymptomPoses.
  static const std::vector<SymptomState> kStates = [] {
    // One-shot rows lower their rig through reaching. The Scared and Spasm rows loop and raise
    // theirs at the start of the pass with no disable event, so the hands stay up while the loop
    // runs.
    std::vector<SymptomState> s = {
        {"Sneez1", 2.2f, false, reaching({sound(0.5f, 1)})},
        {"Sneez2", 2.6f, false, reaching({sound(0.35f, 1), sound(0.6f, 1)})},
        {"Cough1", 2.f, false, reaching({sound(0.3f, 2), call(0.35f, "BloodFromRot")})},
        {"Cough2", 2.6f, false, reaching({sound(0.25f, 2), call(0.3f, "BloodFromRot"), call(0.55f, "BloodFromRot")})},
        {"Headache1", 3.f, false, reaching({})},
        {"Headache2", 3.5f, false, reaching({})},
        {"Eye2", 2.5f, false, reaching({})},
        {"Shivering", 1.f, true, {}},
        {"Laughing1", 2.4f, true, {sound(0.1f, 3)}},
        {"Laughing2", 3.f, true, {sound(0.05f, 3), sound(0.55f, 3)}},
        {"Scared1", 2.f, true, {call(0.f, "SymptomRigEnable")}},
        {"Spasm1", 1.5f, true, {call(0.f, "SymptomRigEnable")}},
        {"Spasm2", 1.1f, true, {call(0.f, "SymptomRigEnable")}},
    };
    // Lengths run 1.1, 1.2, 1.3 and 1.0 seconds, then repeat for dances 5 to 8.
    for (int n = 1; n <= 8; ++n)
      s.push_back({"Dance" + std::to_string(n), 1.f + 0.1f * static_cast<float>(n % 4), true, {}});
    return s;
  }();
  return kStates;
}

void addSymptomPoses(eng::PoseLibrary& library) {
  library.add("Sneez1", sneeze(1));
  library.add("Sneez2", sneeze(-1));
  library.add("Cough1", cough(1));
  library.add("Cough2", cough(1.4f));
  library.add("Headache1", headache(1));
  library.add("Headache2", headache(-1));
  library.add("Eye2", eye());
  library.add("Shivering", shivering());
  library.add("Laughing1", laughing(1));
  library.add("Laughing2", laughing(1.5f));
  library.add("Scared1", scared());
  library.add("Spasm1", spasm(1));
  library.add("Spasm2", spasm(-1));
  // Covers the same 1 to 8 as the loop in symptomStates; extend both together, or a dance state is
  // left without its pose.
  for (int n = 1; n <= 8; ++n) library.add("Dance" + std::to_string(n), dance(n));
}

}  // namespace gw
