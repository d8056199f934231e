// The runtime: the one context of a running game. It owns the entities of the current scene, the
// clocks, input, random generator, preferences, routines, timed calls, templates, scene builders and
// the engine's systems, and runs one frame at a time:
//
//   frame start (input, first-frame set-up) -> fixed steps (components, then systems)
//   -> updates -> timed calls -> routines -> late updates -> render -> end-of-frame routines
//   -> deferred destruction -> scene load.
//
// Structural changes (destruction, scene loads) are queued and applied at the end of the frame.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/entity.h"
#include "engine/core/input.h"
#include "engine/core/layers.h"
#include "engine/core/prefs.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"

namespace eng {

// An engine service with per-frame hooks (physics, navigation, animation, audio, rendering).
class System {
 public:
  virtual ~System() = default;
  // Systems run in increasing order within each phase.
  virtual int order() const { return 0; }
  virtual void fixedStep(float dt) {}
  virtual void update(float dt) {}
  virtual void lateUpdate(float dt) {}
  virtual void render() {}
  virtual void endFrame() {}
  // After the old scene's entities are gone, before the next builder runs.
  virtual void sceneUnloaded() {}
  // After a scene builder ran.
  virtual void sceneBuilt() {}
};

// Builds an entity tree and returns its root.
using TemplateFn = std::function<Entity*(Runtime&)>;
// Builds the entities of a scene.
using SceneBuilder = std::function<void(Runtime&)>;

class Runtime {
 public:
  Runtime();
  ~Runtime();
  Runtime(const Runtime&) = delete;

  Time& time() { return time_; }
  Input& input() { return input_; }
  Random& random() { return random_; }
  Prefs& prefs() { return *prefs_; }
  void setPrefs(std::unique_ptr<Prefs> prefs) { prefs_ = std::move(prefs); }
  Layers& layers() { return layers_; }
  RoutineScheduler& routines() { return routines_; }
  // Folder of the content files.
  const std::string& contentDir() const { return contentDir_; }
  void setContentDir(std::string dir) { contentDir_ = std::move(dir); }
  // Whether the game runs without a window (no rendering, no sound device).
  bool headless() const { return headless_; }
  void setHeadless(bool on) { headless_ = on; }

  // Entities.
  Entity& createEntity(std::string name = "Entity", Entity* parent = nullptr);
  // First active entity with this name (or path "Root/Child").
  Entity* find(std::string_view path) const;
  Entity* findWithTag(std::string_view tag) const;
  std::vector<Entity*> findAllWithTag(std::string_view tag) const;
  template <class T>
  T* findComponent() const {
    for (const auto& e : entities_)
      if (e->activeInHierarchy())
        if (T* t = e->getComponent<T>()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> findComponents() const {
    std::vector<T*> out;
    for (const auto& e : entities_)
      if (e->activeInHierarchy())
        for (T* t : e->getComponents<T>()) out.push_back(t);
    return out;
  }
  std::vector<Entity*> roots() const;
  size_t entityCount() const { return entities_.size(); }
  void destroy(Entity& entity, float delay = 0);
  void destroy(Component& component, float delay = 0);

  // Templates.
  void registerTemplate(std::string name, TemplateFn fn);
  bool hasTemplate(std::string_view name) const;
  // The builder registered under name, or null; for callers that keep the template's own pose.
  const TemplateFn* findTemplate(std::string_view name) const;
  // Builds the named template at a world pose under parent; its creation set-up has run on return.
  Entity* instantiate(std::string_view name, const Vec3& position, const Quat& rotation, Entity* parent = nullptr);
  Entity* instantiate(const TemplateFn& fn, const Vec3& position, const Quat& rotation, Entity* parent = nullptr);
  // Runs build with creation set-up held back, then creates and enables everything it made at once,
  // so components see the whole tree (and their configuration) when they are created.
  void construct(const std::function<void()>& build);

  // Scenes.
  void registerScene(std::string name, SceneBuilder builder);
  bool hasScene(std::string_view name) const;
  std::vector<std::string> sceneNames() const;
  // Loads the scene at the end of the current frame.
  void loadScene(std::string_view name);
  // Loads the scene at once (between frames only).
  void loadSceneNow(std::string_view name);
  const std::string& sceneName() const { return sceneName_; }
  // Called by a scene builder whose content was refused: logs message and keeps it until the next
  // scene load, so the main loop can show it and end the run with an error.
  void refuseScene(std::string message);
  // The first refusal of the current scene, or empty.
  const std::string& sceneError() const { return sceneError_; }
  // Called after each scene load with the previous and the new scene name.
  void addSceneListener(std::function<void(const std::string&, const std::string&)> listener);

  // Systems, created on first use with the runtime as their only constructor argument.
  template <class T>
  T& system() {
    if (T* s = findSystem<T>()) return *s;
    auto owned = std::make_unique<T>(*this);
    T& ref = *owned;
    addSystem(typeid(T), std::move(owned));
    return ref;
  }
  template <class T>
  T* findSystem() const {
    auto it = systemIndex_.find(typeid(T));
    return it == systemIndex_.end() ? nullptr : static_cast<T*>(it->second);
  }

  // Runs one frame of realDelta seconds.
  void frame(float realDelta);
  // Called at the start of every frame, before input is read (input scripts, autoplay).
  void addFrameHook(std::function<void()> hook);
  void requestQuit() { quit_ = true; }
  bool quitRequested() const { return quit_; }

  // Operations used by Component and Entity.
  void wake(Component& c);
  void scheduleInvoke(Component& c, std::string_view name, float delay, float period);
  void cancelInvokes(const Component& c, std::string_view name);  // empty name: all
  bool invoking(const Component& c, std::string_view name) const;
  bool constructing() const { return constructDepth_ > 0; }

 private:
  friend class Entity;  // setParent onto a tree being torn down destroys the newcomer with it

  struct TimedCall {
    Ref<Component> target;
    std::string name;
    double due;
    float period;  // 0: once
    int64_t frame;
    bool cancelled = false;
  };
  struct PendingDestroy {
    Ref<Object> target;
    bool isEntity;
    double due;
  };

  void addSystem(std::type_index type, std::unique_ptr<System> system);
  template <class F>
  void forSystems(F&& f) {
    auto snapshot = systems_;
    for (System* s : snapshot) f(*s);
  }
  void runStarts();
  void runTimedCalls();
  void processDestroys();
  void destroyNow(Entity& entity);
  void destroyNow(Component& component);
  void sweepDestroyed();
  void unloadScene();

  Time time_;
  Input input_;
  Random random_;
  std::unique_ptr<Prefs> prefs_;
  Layers layers_;
  RoutineScheduler routines_{time_};
  std::string contentDir_;
  bool headless_ = true;

  std::vector<std::unique_ptr<Entity>> entities_;
  std::vector<Component*> components_;  // created components, in creation order
  // Created components that override each per-frame hook, in creation order.
  std::vector<Component*> updaters_, lateUpdaters_, fixedUpdaters_;
  std::vector<std::unique_ptr<Component>> graveyard_;  // destroyed this frame, freed at the sweep
  std::vector<Ref<Component>> pendingStart_;
  std::vector<TimedCall> timedCalls_;
  std::vector<PendingDestroy> destroys_;
  bool componentsDirty_ = false;

  std::map<std::string, TemplateFn, std::less<>> templates_;
  std::map<std::string, SceneBuilder, std::less<>> scenes_;
  std::string sceneName_;
  std::string pendingScene_;
  std::string sceneError_;
  std::vector<std::function<void(const std::string&, const std::string&)>> sceneListeners_;

  std::vector<std::unique_ptr<System>> ownedSystems_;
  std::vector<System*> systems_;
  std::map<std::type_index, System*> systemIndex_;
  std::vector<std::function<void()>> frameHooks_;
  double fixedAccumulator_ = 0;
  int constructDepth_ = 0;
  std::vector<Ref<Component>> deferredWakes_;
  bool quit_ = false;
};

}  // namespace eng
