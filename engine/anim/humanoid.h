// The humanoid figure of primitives: joints, body parts, an expressive face driven by shape weights,
// a controller with idle, walk and gestures, and the poses behind them.
//
//   eng::Entity& guy = eng::buildHumanoid(runtime, parent);      // or runtime.instantiate("Humanoid", ...)
//   guy.getComponent<eng::Animator>()->setBool("Walk", true);
//   guy.getComponent<eng::Animator>()->setTrigger("Wave");
//   guy.getComponent<eng::ShapeWeights>()->playFaceAnimation("Talk", 1, 2);
//   guy.getComponent<eng::CharacterLook>()->setSkinTint(green);
//
// Joints (entity names, found with findDeep): Hips > Spine > Head, UpperArm_L > LowerArm_L > Hand_L
// (and _R) under Spine, UpperLeg_L > LowerLeg_L > Foot_L (and _R) under Hips. Each joint's visible
// part is a child named "<joint>_Mesh"; the face parts (Eye_L, Pupil_L, Brow_L, Mouth, MouthCorner_L,
// Nose, Hair, ...) sit under Head. The figure faces +Z and stands on y = 0.
#pragma once

#include <string>

#include "engine/core/runtime.h"

namespace eng {

class Animator;
class PoseLibrary;
class ShapeWeights;

inline constexpr const char* kHumanoidTemplate = "Humanoid";

// States and triggers of the default controller: looping "Idle" and "Walk" (bool "Walk"), and the
// gestures below, each a trigger of the same name from any state that returns to "Idle".
struct HumanoidGesture {
  const char* name;
  float seconds;  // length of the gesture's state
};
inline constexpr HumanoidGesture kHumanoidGestures[] = {{"Wave", 2.5f},  {"Point", 2.f},    {"Cough", 1.6f},
                                                        {"Laugh", 2.4f}, {"HandsUp", 2.5f}, {"Talk", 2.f}};

// Builds the figure under parent at its origin and returns its root.
Entity& buildHumanoid(Runtime& runtime, Entity* parent = nullptr, std::string name = "Humanoid");
// Registers the template "Humanoid" (buildHumanoid at the instantiation pose).
void registerHumanoidTemplate(Runtime& runtime);

// The default controller graph.
void addHumanoidStates(Animator& animator);
// Makes "Walk" call the named operation at each foot fall (twice per stride).
void addFootstepEvents(Animator& animator, const std::string& operation = "Footstep");
// The face and body shapes ("Blink", "Surprise", "Smile", "Angry", "Sad", "MouthOpen", "Thoughtful",
// "Heavy", "Thin", "BigHead", ...) and the face animations ("Talk", "Laugh", "Sadness", ...).
void addHumanoidShapes(ShapeWeights& shapes);
// The poses of the default states.
void addHumanoidPoses(PoseLibrary& library);

}  // namespace eng
