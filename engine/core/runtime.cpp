#include "engine/core/runtime.h"

#include <algorithm>
#include <utility>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/core/log.h"

namespace eng {

Runtime::Runtime() : prefs_(std::make_unique<Prefs>()) {}

Runtime::~Runtime() {
  // Tear down like a scene unload so components see their disable/destroy callbacks.
  unloadScene();
  routines_.stopAll();
}

// ---- entities ----

Entity& Runtime::createEntity(std::string name, Entity* parent) {
  entities_.push_back(std::make_unique<Entity>(*this, std::move(name)));
  Entity& e = *entities_.back();
  if (parent) {
    e.parent_ = parent;
    parent->children_.push_back(&e);
    // A child made while its parent is torn down (an effect spawned on death) goes with the tree:
    // it never wakes and is freed with its parent.
    if (parent->destroying_) {
      e.destroying_ = true;
      componentsDirty_ = true;
    }
  }
  e.refreshActive();
  return e;
}

Entity* Runtime::find(std::string_view path) const {
  const size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (const auto& e : entities_) {
    if (!e->activeInHierarchy() || e->name() != head) continue;
    if (slash == std::string_view::npos) return e.get();
    if (e->parent()) continue;
    if (Entity* d = e->find(path.substr(slash + 1)); d && d->activeInHierarchy()) return d;
  }
  return nullptr;
}

Entity* Runtime::findWithTag(std::string_view tag) const {
  for (const auto& e : entities_)
    if (e->activeInHierarchy() && e->tag() == tag) return e.get();
  return nullptr;
}

std::vector<Entity*> Runtime::findAllWithTag(std::string_view tag) const {
  std::vector<Entity*> out;
  for (const auto& e : entities_)
    if (e->activeInHierarchy() && e->tag() == tag) out.push_back(e.get());
  return out;
}

std::vector<Entity*> Runtime::roots() const {
  std::vector<Entity*> out;
  for (const auto& e : entities_)
    if (!e->parent()) out.push_back(e.get());
  return out;
}

void Runtime::destroy(Entity& entity, float delay) {
  if (entity.destroying_) return;
  destroys_.push_back({Ref<Object>(&entity), true, time_.time() + std::max(delay, 0.f)});
}

void Runtime::destroy(Component& component, float delay) {
  if (component.destroying_) return;
  destroys_.push_back({Ref<Object>(&component), false, time_.time() + std::max(delay, 0.f)});
}

void Runtime::processDestroys() {
  // Destroy callbacks may ask for more destruction: loop until the due list is empty.
  for (int pass = 0; pass < 8; ++pass) {
    std::vector<PendingDestroy> due;
    std::erase_if(destroys_, [&](const PendingDestroy& d) {
      if (!d.target) return true;
      if (d.due > time_.time() + 1e-9) return false;
      due.push_back(d);
      return true;
    });
    if (due.empty()) break;
    for (auto& d : due) {
      Object* o = d.target.get();
      if (!o) continue;
      if (d.isEntity)
        destroyNow(*static_cast<Entity*>(o));
      else
        destroyNow(*static_cast<Component*>(o));
    }
  }
  sweepDestroyed();
}

void Runtime::sweepDestroyed() {
  if (!componentsDirty_) return;
  componentsDirty_ = false;
  auto gone = [](const Component* c) { return c->destroying_; };
  std::erase_if(components_, gone);
  std::erase_if(updaters_, gone);
  std::erase_if(lateUpdaters_, gone);
  std::erase_if(fixedUpdaters_, gone);
  // Entities leave the list in one pass; freeing them (and the graveyard) ends their handles.
  auto keep = std::stable_partition(entities_.begin(), entities_.end(), [](const auto& e) { return !e->destroying_; });
  std::vector<std::unique_ptr<Entity>> deadEntities(std::make_move_iterator(keep),
                                                    std::make_move_iterator(entities_.end()));
  entities_.erase(keep, entities_.end());
  deadEntities.clear();
  graveyard_.clear();
}

void Runtime::destroyNow(Component& c) {
  if (c.destroying_) return;
  routines_.stopOwnedBy(&c);
  cancelInvokes(c, {});
  // Marked first, so neither callback can start a routine that would outlive the component.
  c.destroying_ = true;
  componentsDirty_ = true;
  if (c.live_) {
    c.live_ = false;
    c.onDisable();
  }
  if (c.created_) c.onDestroy();
  auto& list = c.entity_->components_;
  auto own = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
  if (own == list.end()) return;
  graveyard_.push_back(std::move(*own));  // freed once the frame's lists no longer hold it
  list.erase(own);
}

void Runtime::destroyNow(Entity& root) {
  if (root.destroying_) return;
  // Collect the subtree, then switch it off (disable callbacks) before any destroy callback runs.
  std::vector<Entity*> tree{&root};
  for (size_t i = 0; i < tree.size(); ++i)
    for (Entity* c : tree[i]->children_) tree.push_back(c);
  root.destroying_ = true;
  root.refreshActive();
  for (Entity* e : tree) {
    e->destroying_ = true;
    for (size_t i = 0; i < e->components_.size(); ++i) {
      routines_.stopOwnedBy(e->components_[i].get());
      cancelInvokes(*e->components_[i], {});
    }
  }
  for (Entity* e : tree)
    for (size_t i = 0; i < e->components_.size(); ++i) {
      Component& c = *e->components_[i];
      c.destroying_ = true;
      if (c.created_) c.onDestroy();
    }
  root.detachFromParent();
  componentsDirty_ = true;
}

// ---- lifecycle ----

void Runtime::wake(Component& c) {
  if (c.destroying_ || !c.entity_->activeInHierarchy()) return;
  if (constructDepth_ > 0) {
    deferredWakes_.emplace_back(&c);  // woken, in order, when the outermost construction ends
    return;
  }
  if (!c.created_) {
    c.created_ = true;
    components_.push_back(&c);
    if (c.hooks_ & Component::kHookUpdate) updaters_.push_back(&c);
    if (c.hooks_ & Component::kHookLateUpdate) lateUpdaters_.push_back(&c);
    if (c.hooks_ & Component::kHookFixedUpdate) fixedUpdaters_.push_back(&c);
    c.onCreate();
  }
  if (c.enabled_ && !c.live_ && c.entity_->activeInHierarchy() && !c.destroying_) {
    c.live_ = true;
    c.onEnable();
  }
  if (!c.started_ && c.live_) pendingStart_.push_back(Ref<Component>(&c));
}

void Runtime::construct(const std::function<void()>& build) {
  ++constructDepth_;
  build();
  --constructDepth_;
  if (constructDepth_ > 0) return;  // the outermost construction wakes everything
  auto batch = std::move(deferredWakes_);
  deferredWakes_.clear();
  for (auto& ref : batch)
    if (Component* c = ref.get()) wake(*c);
}

void Runtime::runStarts() {
  if (pendingStart_.empty()) return;
  auto batch = std::move(pendingStart_);
  pendingStart_.clear();
  for (auto& ref : batch) {
    Component* c = ref.get();
    if (!c || c->started_) continue;
    if (!c->isActiveAndEnabled()) {
      continue;  // woken again (and queued again) when it is next enabled
    }
    c->started_ = true;
    c->onStart();
  }
}

// ---- templates and scenes ----

void Runtime::registerTemplate(std::string name, TemplateFn fn) { templates_[std::move(name)] = std::move(fn); }

bool Runtime::hasTemplate(std::string_view name) const { return templates_.count(name) > 0; }

const TemplateFn* Runtime::findTemplate(std::string_view name) const {
  auto it = templates_.find(name);
  return it == templates_.end() ? nullptr : &it->second;
}

Entity* Runtime::instantiate(std::string_view name, const Vec3& position, const Quat& rotation, Entity* parent) {
  auto it = templates_.find(name);
  if (it == templates_.end()) {
    logError("no template named \"", name, "\"");
    return nullptr;
  }
  return instantiate(it->second, position, rotation, parent);
}

Entity* Runtime::instantiate(const TemplateFn& fn, const Vec3& position, const Quat& rotation, Entity* parent) {
  Entity* root = nullptr;
  construct([&] {
    root = fn(*this);
    if (!root) return;
    if (parent) root->setParent(parent, false);
    root->transform().setPositionAndRotation(position, rotation);
  });
  return root;
}

void Runtime::registerScene(std::string name, SceneBuilder builder) { scenes_[std::move(name)] = std::move(builder); }

bool Runtime::hasScene(std::string_view name) const { return scenes_.count(name) > 0; }

std::vector<std::string> Runtime::sceneNames() const {
  std::vector<std::string> out;
  for (const auto& [n, b] : scenes_) out.push_back(n);
  return out;
}

void Runtime::loadScene(std::string_view name) {
  if (!hasScene(name)) {
    logError("no scene named \"", name, "\"");
    return;
  }
  pendingScene_ = std::string(name);
}

void Runtime::unloadScene() {
  for (Entity* r : roots()) destroy(*r);
  for (auto& d : destroys_) d.due = 0;
  processDestroys();
  routines_.stopAll();
  timedCalls_.clear();
  pendingStart_.clear();
}

void Runtime::loadSceneNow(std::string_view name) {
  auto it = scenes_.find(name);
  if (it == scenes_.end()) {
    logError("no scene named \"", name, "\"");
    return;
  }
  const std::string previous = sceneName_;
  prefs_->flush();  // waits: a finished day is on disk before the next one is built
  sceneError_.clear();
  // A load asked for by a destroy callback during the unload is this load: the last one asked for
  // is built, once. A request made earlier stays queued for the end of the next frame.
  const std::string queued = std::exchange(pendingScene_, {});
  unloadScene();
  forSystems([](System& s) { s.sceneUnloaded(); });
#if defined(__GLIBC__)
  // What the old scene freed goes back to the system, not only to the allocator: a day's entities,
  // meshes and lines leave free pages all over the heap that the next day may never fill again.
  malloc_trim(0);
#endif
  if (!pendingScene_.empty()) {
    if (auto asked = scenes_.find(pendingScene_); asked != scenes_.end()) it = asked;
  }
  pendingScene_ = queued;
  sceneName_ = it->first;
  SceneBuilder builder = it->second;
  construct([&] { builder(*this); });
  forSystems([](System& s) { s.sceneBuilt(); });
  auto listeners = sceneListeners_;
  for (auto& l : listeners) l(previous, sceneName_);
}

void Runtime::refuseScene(std::string message) {
  logError(message);
  if (sceneError_.empty()) sceneError_ = std::move(message);
}

void Runtime::addSceneListener(std::function<void(const std::string&, const std::string&)> listener) {
  sceneListeners_.push_back(std::move(listener));
}

// ---- systems ----

void Runtime::addSystem(std::type_index type, std::unique_ptr<System> system) {
  System* s = system.get();
  ownedSystems_.push_back(std::move(system));
  systemIndex_[type] = s;
  auto pos = std::upper_bound(systems_.begin(), systems_.end(), s,
                              [](const System* a, const System* b) { return a->order() < b->order(); });
  systems_.insert(pos, s);
}

// ---- timed calls ----

void Runtime::scheduleInvoke(Component& c, std::string_view name, float delay, float period) {
  timedCalls_.push_back({Ref<Component>(&c), std::string(name), time_.time() + std::max(delay, 0.f),
                         std::max(period, 0.f), time_.frameCount()});
}

void Runtime::cancelInvokes(const Component& c, std::string_view name) {
  for (auto& t : timedCalls_)
    if (t.target.get() == &c && (name.empty() || t.name == name)) t.cancelled = true;
}

bool Runtime::invoking(const Component& c, std::string_view name) const {
  return std::any_of(timedCalls_.begin(), timedCalls_.end(), [&](const TimedCall& t) {
    return !t.cancelled && t.target.get() == &c && (name.empty() || t.name == name);
  });
}

void Runtime::runTimedCalls() {
  const size_t n = timedCalls_.size();  // calls scheduled now wait for a later frame
  for (size_t i = 0; i < n; ++i) {
    TimedCall& t = timedCalls_[i];
    if (t.cancelled || t.frame >= time_.frameCount() || t.due > time_.time() + 1e-9) continue;
    Component* c = t.target.get();
    if (!c) {
      t.cancelled = true;
      continue;
    }
    if (t.period > 0) {
      t.due += t.period;
      t.frame = time_.frameCount();
    } else {
      t.cancelled = true;
    }
    const std::string name = t.name;  // the call may grow timedCalls_
    if (!c->call(name)) logWarning("no operation named \"", name, "\" on ", c->entity().name());
  }
  std::erase_if(timedCalls_, [](const TimedCall& t) { return t.cancelled || !t.target; });
}

// ---- the frame ----

void Runtime::addFrameHook(std::function<void()> hook) { frameHooks_.push_back(std::move(hook)); }

void Runtime::frame(float realDelta) {
  for (auto& hook : frameHooks_) hook();
  time_.advance(realDelta);
  input_.beginFrame(time_.unscaledDeltaTime());
  runStarts();

  fixedAccumulator_ += time_.deltaTime();
  while (fixedAccumulator_ >= Time::kFixedStep - 1e-7) {
    fixedAccumulator_ -= Time::kFixedStep;
    time_.setFixedPhase(true);
    for (size_t i = 0; i < fixedUpdaters_.size(); ++i)
      if (Component* c = fixedUpdaters_[i]; c->started_ && c->isActiveAndEnabled()) c->onFixedUpdate();
    forSystems([](System& s) { s.fixedStep(Time::kFixedStep); });
    time_.setFixedPhase(false);
  }

  runStarts();
  const size_t n = updaters_.size();  // components created this frame update from the next
  for (size_t i = 0; i < n; ++i)
    if (Component* c = updaters_[i]; c->started_ && c->isActiveAndEnabled()) c->onUpdate();
  forSystems([&](System& s) { s.update(time_.deltaTime()); });

  runTimedCalls();
  routines_.resumeReady(false);

  for (size_t i = 0; i < lateUpdaters_.size(); ++i)
    if (Component* c = lateUpdaters_[i]; c->started_ && c->isActiveAndEnabled()) c->onLateUpdate();
  forSystems([&](System& s) { s.lateUpdate(time_.deltaTime()); });

  forSystems([](System& s) { s.render(); });
  routines_.resumeReady(true);
  processDestroys();

  // The frame's preference changes go to the writer thread: the frame does not wait for the disk
  // (a scene load below waits, so a finished day is on disk before the next day is built).
  prefs_->flushLater();
  if (!pendingScene_.empty()) {
    const std::string next = std::move(pendingScene_);
    pendingScene_.clear();
    loadSceneNow(next);
  }
  forSystems([](System& s) { s.endFrame(); });
  input_.endFrame();
}

}  // namespace eng
