// engine/core: the runtime every other module and the game stand on.
//
// - Runtime (runtime.h): the one context; owns entities, clocks, input, random, preferences,
//   routines, timed calls, templates, scenes and systems; runs frames.
// - Entity and Transform (entity.h): the scene tree; Component (component.h): behaviour with the
//   lifecycle onCreate, onEnable, onStart, onUpdate, onLateUpdate, onFixedUpdate, onDisable, onDestroy.
// - Routine (routine.h): step routines as C++20 coroutines.
// - Ref<T> (ref.h): weak handles that read empty after destruction.
// - Time, Random, Prefs, Log, Input, InputScript, InputRecorder and InputReplay, Layers: as their
//   headers say.
//
// Conventions: +Y up, +Z forward, +X right, metres, degrees, Euler order z, x, y (math.h).
#pragma once

#include "engine/core/component.h"
#include "engine/core/entity.h"
#include "engine/core/input.h"
#include "engine/core/input_record.h"
#include "engine/core/input_script.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/main_loop.h"
#include "engine/core/math.h"
#include "engine/core/prefs.h"
#include "engine/core/random.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
