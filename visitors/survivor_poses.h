// The survivor's symptom states (the controller's triggers and states of the same names) and the
// poses they drive.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/pose.h"

namespace gw {

struct SymptomState {
  std::string name;  // trigger and state
  float seconds;     // one pass
  bool loop;         // keeps going once started (dances, shivers, fear)
  std::vector<eng::AnimEvent> events;
};

// Every symptom state: Sneez1-2, Cough1-2, Headache1-2, Eye2, Dance1-8, Shivering, Laughing1-2,
// Scared1, Spasm1-2.
const std::vector<SymptomState>& symptomStates();
// Adds the pose of every symptom state, under the state's name.
void addSymptomPoses(eng::PoseLibrary& library);

}  // namespace gw
