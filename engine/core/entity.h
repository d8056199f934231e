// Entities: a name, tag, layer, active flag, transform and components, in a parent/child tree.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fwd.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace eng {

enum class Space { Self, World };

// Position, rotation and scale relative to the parent; world values are derived and cached.
class Transform {
 public:
  explicit Transform(Entity& owner) : entity_(owner) {}

  Entity& entity() const { return entity_; }
  Transform* parent() const;

  Vec3 localPosition() const { return localPos_; }
  void setLocalPosition(const Vec3& p);
  Quat localRotation() const { return localRot_; }
  void setLocalRotation(const Quat& q);
  Vec3 localEulerAngles() const { return quatToEuler(localRot_); }
  void setLocalEulerAngles(const Vec3& degrees) { setLocalRotation(eulerToQuat(degrees)); }
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(const Vec3& s);

  Vec3 position() const;
  void setPosition(const Vec3& p);
  Quat rotation() const;
  void setRotation(const Quat& q);
  Vec3 eulerAngles() const { return quatToEuler(rotation()); }
  void setEulerAngles(const Vec3& degrees) { setRotation(eulerToQuat(degrees)); }
  void setPositionAndRotation(const Vec3& p, const Quat& q);
  Vec3 lossyScale() const;

  Vec3 forward() const { return rotation() * kForward; }
  Vec3 right() const { return rotation() * kRight; }
  Vec3 up() const { return rotation() * kUp; }
  // Turns so that +Z points along direction.
  void setForward(const Vec3& direction) { setRotation(lookRotation(direction, kUp)); }

  // Moves by delta, in own axes (Self) or world axes.
  void translate(const Vec3& delta, Space space = Space::Self);
  // Rotates by Euler degrees about own axes (Self) or world axes.
  void rotate(const Vec3& degrees, Space space = Space::Self);
  void rotateAround(const Vec3& point, const Vec3& axis, float degrees);
  // Turns +Z toward target.
  void lookAt(const Vec3& target, const Vec3& up = kUp);

  const Mat4& localToWorld() const;
  Mat4 worldToLocal() const { return glm::inverse(localToWorld()); }
  Vec3 transformPoint(const Vec3& p) const { return Vec3(localToWorld() * Vec4(p, 1)); }
  Vec3 inverseTransformPoint(const Vec3& p) const { return Vec3(worldToLocal() * Vec4(p, 1)); }
  Vec3 transformDirection(const Vec3& d) const { return rotation() * d; }
  Vec3 inverseTransformDirection(const Vec3& d) const { return glm::inverse(rotation()) * d; }

  // Stamp that changes whenever the world pose of this transform changes.
  uint64_t version() const { return version_; }

 private:
  friend class Entity;
  void markDirty();
  void updateWorld() const;

  Entity& entity_;
  Vec3 localPos_{0};
  Quat localRot_{1, 0, 0, 0};
  Vec3 localScale_{1};
  mutable Mat4 world_{1};
  mutable Quat worldRot_{1, 0, 0, 0};
  mutable bool dirty_ = true;
  uint64_t version_ = 0;
};

class Entity : public Object {
 public:
  Entity(Runtime& runtime, std::string name);
  ~Entity() override;

  Runtime& runtime() const { return runtime_; }
  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool compareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void setLayer(int layer) { layer_ = layer; }
  // Sets the layer of this entity and all its descendants.
  void setLayerRecursive(int layer);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool on);
  // True once destruction has been asked for.
  bool destroying() const { return destroying_; }
  // Destroys this entity and its descendants at the end of the frame, or after delay scaled seconds.
  void destroy(float delay = 0);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  Entity* parent() const { return parent_; }
  const std::vector<Entity*>& children() const { return children_; }
  size_t childCount() const { return children_.size(); }
  Entity* child(size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
  // Reparents; with keepWorld the world pose is kept, else the local values are.
  void setParent(Entity* parent, bool keepWorld = true);
  int siblingIndex() const;
  void setSiblingIndex(int index);
  void setAsLastSibling() { setSiblingIndex(static_cast<int>(parent_ ? parent_->children_.size() : 0)); }
  // Child by name, or by a path of names separated by '/'.
  Entity* find(std::string_view path) const;
  // First descendant (depth first) with this name.
  Entity* findDeep(std::string_view name) const;
  bool isChildOf(const Entity* ancestor) const;

  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    owned->hooks_ = Component::hooksOf<T>();
    T& ref = *owned;
    attach(std::move(owned));
    return ref;
  }
  template <class T>
  T* getComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) out.push_back(t);
    return out;
  }
  // This entity's or a descendant's component, depth first; inactive entities only if asked.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (Entity* c : children_)
      if (T* t = c->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    collectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* getComponentInParent() const {
    for (const Entity* e = this; e; e = e->parent_)
      if (T* t = e->getComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Runtime;
  friend class Transform;
  friend class Component;

  template <class T>
  void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (T* t : getComponents<T>()) out.push_back(t);
    for (Entity* c : children_) c->collectInChildren<T>(out, includeInactive);
  }
  void attach(std::unique_ptr<Component> component);
  // Recomputes activeInHierarchy for this subtree and runs the lifecycle for what changed.
  void refreshActive();
  void detachFromParent();

  Runtime& runtime_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroying_ = false;
  Entity* parent_ = nullptr;
  std::vector<Entity*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Transform transform_;
};

}  // namespace eng
