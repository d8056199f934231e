/*
 * Keeps the entity tree and derives poses and activity from it. Transform setters store local
 * values and mark the subtree dirty; the world matrix and rotation are worked out at the next
 * read, ancestors first. A change of activity is instead passed down at once by refreshActive,
 * which wakes components, or stops their routines and disables them. setParent uses both paths,
 * since a new parent can change pose and activity. Children are plain pointers, while an entity
 * owns its components.
 */
#include "engine/core/entity.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/runtime.h"

namespace eng {

namespace {
uint64_t nextVersion() {
  // One counter serves all transforms, so no stamp is handed out twice.
  static uint64_t counter = 0;
  return ++counter;
}
}  // namespace

// ---- Transform ----

Transform* Transform::parent() const { return entity_.parent() ? &entity_.parent()->transform() : nullptr; }

void Transform::markDirty() {
  version_ = nextVersion();
  dirty_ = true;
  // Descendants are visited even if already dirty, because their version must change with each
  // move.
  for (Entity* c : entity_.children()) c->transform_.markDirty();
}

void Transform::updateWorld() const {
  if (!dirty_) return;
  Mat4 local = glm::translate(Mat4(1), localPos_) * glm::mat4_cast(localRot_) * glm::scale(Mat4(1), localScale_);
  if (const Transform* p = parent()) {
    // This call brings the parent up to date first, and so on up to the root.
    world_ = p->localToWorld() * local;
    worldRot_ = glm::normalize(p->rotation() * localRot_);
  } else {
    world_ = local;
    worldRot_ = localRot_;
  }
  dirty_ = false;
}

const Mat4& Transform::localToWorld() const {
  updateWorld();
  return world_;
}

void Transform::setLocalPosition(const Vec3& p) {
  localPos_ = p;
  markDirty();
}

void Transform::setLocalRotation(const Quat& q) {
  localRot_ = glm::normalize(q);
  markDirty();
}

void Transform::setLocalScale(const Vec3& s) {
  localScale_ = s;
  markDirty();
}

Vec3 Transform::position() const { return Vec3(localToWorld()[3]); }

Quat Transform::rotation() const {
  updateWorld();
  return worldRot_;
}

Vec3 Transform::lossyScale() const {
  const Transform* p = parent();
  return p ? p->lossyScale() * localScale_ : localScale_;
}

void Transform::setPosition(const Vec3& p) {
  if (const Transform* par = parent())
    localPos_ = Vec3(glm::inverse(par->localToWorld()) * Vec4(p, 1));
  else
    localPos_ = p;
  markDirty();
}

void Transform::setRotation(const Quat& q) {
  // World rotation is parent times local, so the parent's inverse goes on the left.
  if (const Transform* par = parent())
    localRot_ = glm::normalize(glm::inverse(par->rotation()) * q);
  else
    localRot_ = glm::normalize(q);
  markDirty();
}

void Transform::setPositionAndRotation(const Vec3& p, const Quat& q) {
  setPosition(p);
  setRotation(q);
}

void Transform::translate(const Vec3& delta, Space space) {
  setPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::rotate(const Vec3& degrees, Space space) {
  const Quat r = eulerToQuat(degrees);
  // Multiplying on the right turns about the entity's own axes, on the left about the world's.
  setRotation(space == Space::Self ? rotation() * r : r * rotation());
}

void Transform::rotateAround(const Vec3& point, const Vec3& axis, float degrees) {
  const Quat r = angleAxis(degrees, axis);
  setPosition(point + r * (position() - point));
  setRotation(r * rotation());
}

void Transform::lookAt(const Vec3& target, const Vec3& up) {
  const Vec3 d = target - position();
  // A target at the entity's own position gives no direction, so the rotation stays.
  if (glm::length(d) > 1e-6f) setRotation(lookRotation(d, up));
}

// ---- Entity ----

Entity::Entity(Runtime& runtime, std::string name) : runtime_(runtime), name_(std::move(name)), transform_(*this) {}

Entity::~Entity() = default;

void Entity::setLayerRecursive(int layer) {
  layer_ = layer;
  for (Entity* c : children_) c->setLayerRecursive(layer);
}

void Entity::setActive(bool on) {
  if (activeSelf_ == on) return;
  activeSelf_ = on;
  refreshActive();
}

void Entity::destroy(float delay) { runtime_.destroy(*this, delay); }

void Entity::refreshActive() {
  const bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_) && !destroying_;
  // With the same result as before, descendants have nothing new to inherit.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  if (now) {
    // By index, because a hook run from here may add components and so move the vector's storage.
    for (size_t i = 0; i < components_.size(); ++i) runtime_.wake(*components_[i]);
  } else {
    for (size_t i = 0; i < components_.size(); ++i) {
      Component& c = *components_[i];
      // Routines stop even on a disabled component; onDisable goes only to live ones.
      runtime_.routines().stopOwnedBy(&c);
      if (c.live_) {
        c.live_ = false;
        c.onDisable();
      }
    }
  }
  // A callback may have reparented or deactivated things: iterate over a copy.
  auto kids = children_;
  for (Entity* c : kids)
    if (c->parent_ == this) c->refreshActive();
}

void Entity::attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.entity_ = this;
  components_.push_back(std::move(component));
  runtime_.wake(c);
}

void Entity::detachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

void Entity::setParent(Entity* parent, bool keepWorld) {
  // Refusing a descendant as parent prevents a cycle, on which walks up or down the tree would
  // never end.
  if (parent == parent_ || parent == this || (parent && parent->isChildOf(this))) return;
  // Read before the links change, as the world values depend on the old parent.
  const Vec3 pos = transform_.position();
  const Quat rot = transform_.rotation();
  const Vec3 scale = transform_.lossyScale();
  detachFromParent();
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (keepWorld) {
    transform_.setPosition(pos);
    transform_.setRotation(rot);
    // Divides out the new parent's scale: 2 under a parent of 4 becomes 0.5. An axis where the
    // parent's scale is 0 is left undivided.
    const Vec3 ps = parent_ ? parent_->transform_.lossyScale() : Vec3(1);
    transform_.localScale_ =
        Vec3(ps.x ? scale.x / ps.x : scale.x, ps.y ? scale.y / ps.y : scale.y, ps.z ? scale.z / ps.z : scale.z);
  }
  transform_.markDirty();
  refreshActive();
  // Joining a tree that is being torn down: this subtree goes with it, before the parent is freed.
  if (parent_ && parent_->destroying_ && !destroying_) runtime_.destroyNow(*this);
}

int Entity::siblingIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Entity::setSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  // The index counts places with this entity already taken out: moving A to 2 in A, B, C gives B,
  // C, A.
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
}

Entity* Entity::find(std::string_view path) const {
  const size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (Entity* c : children_) {
    if (c->name_ != head || c->destroying_) continue;
    if (slash == std::string_view::npos) return c;
    // A miss does not end the search: a later sibling of the same name may still hold the rest of
    // the path.
    if (Entity* deeper = c->find(path.substr(slash + 1))) return deeper;
  }
  return nullptr;
}

Entity* Entity::findDeep(std::string_view name) const {
  for (Entity* c : children_) {
    if (c->name_ == name && !c->destroying_) return c;
    if (Entity* d = c->findDeep(name)) return d;
  }
  return nullptr;
}

bool Entity::isChildOf(const Entity* ancestor) const {
  for (const Entity* e = parent_; e; e = e->parent_)
    if (e == ancestor) return true;
  return false;
}

}  // namespace eng
