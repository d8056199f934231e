// Forward declarations of the core types, for headers that only name them.
#pragma once

namespace eng {

class Component;
class Entity;
class Input;
class Layers;
class Prefs;
class Random;
class Routine;
class RoutineScheduler;
class Runtime;
class Time;
class Transform;
template <class T>
class Ref;

}  // namespace eng
