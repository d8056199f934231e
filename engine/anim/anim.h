// engine/anim: animation.
//
// - Animator (animator.h): controllers of named triggers, bools, floats and ints, states with
//   durations, loops and events, transitions (also from any state), play, speed, switch-off freeze.
// - ClipAnimation (clip.h): keyframed local-transform clips for props (play, stop, is playing).
// - TwoBoneIKConstraint, Rig, RigBuilder (ik.h): hands reaching targets, with weights.
// - ShapeWeights (shapes.h): named face and body shape weights and timed face animations;
//   CharacterLook (look.h): random appearance and skin tint; RigPart (rig_part.h): coloured parts.
// - Pose, PoseLibrary, PoseDriver (pose.h): procedural poses that controller states drive.
// - Humanoid (humanoid.h): the figure of primitives with face, controller and poses; template "Humanoid".
// - Tweener (tween.h) and easing (easing.h): eased values and colour-alpha fades, curves.
// Everything runs in the AnimationSystem (anim_system.h) after the game's per-frame updates;
// constraints run in the late phase.
#pragma once

#include "engine/anim/anim_system.h"
#include "engine/anim/animator.h"
#include "engine/anim/clip.h"
#include "engine/anim/easing.h"
#include "engine/anim/humanoid.h"
#include "engine/anim/ik.h"
#include "engine/anim/look.h"
#include "engine/anim/pose.h"
#include "engine/anim/rig_part.h"
#include "engine/anim/shapes.h"
#include "engine/anim/tween.h"
