// Registration of components with the Bullet world and the rebuild of their proxies.
#include <algorithm>

#include "engine/physics/character_controller.h"
#include "engine/physics/internal/world_impl.h"
#include "engine/physics/rigid_body.h"

namespace eng::phys {

namespace {

template <class T>
void queue(std::vector<T*>& list, T& item) {
  if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}

template <class T>
void unqueue(std::vector<T*>& list, const T* item) {
  std::erase(list, item);
}

// An out-of-range layer, such as 40, becomes layer 0, which keeps the shift in addObject within 32
// bits.
int clampLayer(int layer) { return layer >= 0 && layer < 32 ? layer : 0; }

Vec3 absScale(const Entity& e) { return glm::abs(e.transform().lossyScale()); }

}  // namespace

bool Proxy::dynamic() const { return kind == Kind::Body && body && !body->isKinematic(); }

// Statics and triggers ignore part, since one collider stands behind the whole object. A body
// looks it up among its colliders; a body without colliders answers with id 0, which
// gatherContacts skips.
Participant Proxy::participant(int part) const {
  switch (kind) {
    case Kind::Static:
    case Kind::Trigger:
      return {collider->id(), &collider->entity(), collider};
    case Kind::Controller:
      return {controller->id(), entity, nullptr};
    case Kind::Body:
      break;
  }
  if (parts.empty()) return {0, entity, nullptr};
  // Without a compound the index is no child number, so the single collider answers. An index
  // outside parts, such as -1, also falls back to the first one.
  const size_t i = compound && part >= 0 && static_cast<size_t>(part) < parts.size() ? part : 0;
  return {parts[i]->id(), &parts[i]->entity(), parts[i]};
}

btTransform Proxy::entityPose() const {
  const Transform& t = entity->transform();
  // A controller's capsule stays upright however the entity turns; only the offset of its centre
  // is rotated.
  if (kind == Kind::Controller)
    return btTransform(btQuaternion::getIdentity(), toBt(t.position() + t.rotation() * controller->center()));
  const btTransform base = toBt(t.position(), t.rotation());
  // Collider offsets of a body are built into its shape, so the object sits at the entity's own
  // pose.
  return kind == Kind::Body ? base : base * offset;
}

Impl::Impl(PhysicsWorld& o) : owner(o) { world.setGravity(toBt(o.gravity())); }

Impl::~Impl() {
  // The Bullet world holds plain pointers to these objects, so they must leave it before the
  // proxies that own them are destroyed.
  for (auto& [c, p] : proxies) world.removeCollisionObject(p->object.get());
}

void Impl::keepVelocity(RigidBody& b, const btRigidBody& rb) {
  // A kinematic body's Bullet velocity only describes its last scripted move.
  if (rb.isKinematicObject()) return;
  b.velocity_ = toVec(rb.getLinearVelocity());
  b.angular_ = toVec(rb.getAngularVelocity());
}

void Impl::enlist(Component& c) {
  registered.insert(&c);
  if (auto* col = dynamic_cast<Collider*>(&c)) markCollider(*col);
  if (auto* b = dynamic_cast<RigidBody*>(&c)) markBody(*b);
  if (auto* k = dynamic_cast<CharacterController*>(&c)) markController(*k);
}

void Impl::dismiss(Component& c) {
  // Comes first so that the mark calls and bodyFor below no longer count c as present.
  registered.erase(&c);
  if (auto* col = dynamic_cast<Collider*>(&c)) {
    unqueue(dirtyColliders, col);
    if (auto it = ownerOf.find(col); it != ownerOf.end()) {
      markBody(*it->second);
      ownerOf.erase(it);
    }
    removeProxy(c);
    // Sends the exit events last, when the collider has already left the registry, the queue and
    // the world, because callbacks may change things in turn.
    forget(col->id());
  }
  if (auto* b = dynamic_cast<RigidBody*>(&c)) {
    unqueue(dirtyBodies, b);
    if (Proxy* p = proxyOf(*b)) {
      keepVelocity(*b, *p->rigid());
      // Without this body its colliders need proxies of their own or a place in a body further up;
      // rebuildCollider decides which.
      for (Collider* part : p->parts) {
        ownerOf.erase(part);
        markCollider(*part);
      }
    }
    removeProxy(c);
  }
  if (auto* k = dynamic_cast<CharacterController*>(&c)) {
    unqueue(dirtyControllers, k);
    removeProxy(c);
    forget(k->id());
  }
}

// Only registered components are queued: one switched off is gone by the next sync.
void Impl::markCollider(Collider& c) {
  if (registered.count(&c)) queue(dirtyColliders, c);
}
void Impl::markBody(RigidBody& b) {
  if (registered.count(&b)) queue(dirtyBodies, b);
}
void Impl::markController(CharacterController& k) {
  if (registered.count(&k)) queue(dirtyControllers, k);
}

Proxy* Impl::proxyOf(const Component& c) const {
  auto it = proxies.find(&c);
  return it == proxies.end() ? nullptr : it->second.get();
}

// The nearest registered body wins, starting with the collider's own entity, so a body on a child
// entity takes the colliders below it away from a body on the parent.
RigidBody* Impl::bodyFor(const Collider& c) const {
  for (const Entity* e = &c.entity(); e; e = e->parent())
    for (RigidBody* b : e->getComponents<RigidBody>())
      if (registered.count(b)) return b;
  return nullptr;
}

// Bullet reads the group, mask and bounds as the object is added. Shape and pose must therefore be
// set before this call, and a changed layer or table takes effect through refilter.
void Impl::addObject(Proxy& p) {
  p.layer = clampLayer(p.entity->layer());
  const int group = static_cast<int>(1u << p.layer);
  const int mask = static_cast<int>(owner.collisionTable().mask(p.layer));
  if (btRigidBody* rb = p.rigid())
    world.addRigidBody(rb, group, mask);
  else
    world.addCollisionObject(p.object.get(), group, mask);
}

void Impl::removeProxy(const Component& c) {
  auto it = proxies.find(&c);
  if (it == proxies.end()) return;
  // The awake list and the Bullet world both point into the proxy, so both let go before it is
  // freed.
  std::erase(awake, it->second.get());
  world.removeCollisionObject(it->second->object.get());
  proxies.erase(it);
}

void Impl::refilter(Proxy& p) {
  world.removeCollisionObject(p.object.get());
  addObject(p);
}

void Impl::rebuildCollider(Collider& c) {
  // The body that held this collider has it in its shape, so that body must be rebuilt whether the
  // collider stays with it or not.
  if (auto it = ownerOf.find(&c); it != ownerOf.end()) {
    markBody(*it->second);
    ownerOf.erase(it);
  }
  removeProxy(c);
  if (!registered.count(&c)) return;
  if (!c.isTrigger())
    if (RigidBody* b = bodyFor(c)) {
      markBody(*b);  // the body takes the collider into its shape
      return;
    }
  auto p = std::make_unique<Proxy>();
  p->kind = c.isTrigger() ? Kind::Trigger : Kind::Static;
  p->entity = &c.entity();
  p->collider = &c;
  p->scale = absScale(c.entity());
  const ShapeDesc desc = c.shape();
  btCollisionShape* shape = makeShape(desc, p->scale, false, p->holder);
  if (!shape) return;
  // The centre is scaled with the shape: a centre of (0, 1, 0) at scale 2 gives an offset of (0,
  // 2, 0).
  p->offset = btTransform(btQuaternion::getIdentity(), toBt(desc.center * p->scale));
  p->object = std::make_unique<btCollisionObject>();
  p->object->setCollisionShape(shape);
  // The pointer stays good after the move into proxies, since only the unique_ptr moves and not
  // the Proxy.
  p->object->setUserPointer(p.get());
  // A trigger stays awake, so it meets resting statics from its first step on as it meets anything
  // moved into it: statics overlapping it are reported alike whether they started inside or came in.
  p->object->setCollisionFlags(c.isTrigger()
                                   ? btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE
                                   : btCollisionObject::CF_STATIC_OBJECT);
  p->object->setWorldTransform(p->entityPose());
  p->version = c.entity().transform().version();
  addObject(*p);
  // Resting statics skip the narrow phase against each other; a move wakes them for a step.
  p->object->forceActivationState(c.isTrigger() ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  proxies[&c] = std::move(p);
}

namespace {

// The body's shape: one collider at the origin is used as it is, anything else becomes a compound.
btCollisionShape* bodyShape(Proxy& p, const btTransform& bodyPose) {
  if (p.parts.empty()) return p.holder.add(std::make_unique<btEmptyShape>());
  std::vector<std::pair<btCollisionShape*, btTransform>> children;
  for (Collider* c : p.parts) {
    const Vec3 scale = absScale(c->entity());
    const ShapeDesc desc = c->shape();
    btCollisionShape* s = makeShape(desc, scale, true, p.holder);
    // The placeholder keeps child indices in step with parts, which participant relies on.
    if (!s) s = p.holder.add(std::make_unique<btEmptyShape>());
    const Transform& t = c->entity().transform();
    // Without rotation, a body at y = 1 and a collider at y = 3 with centre y = 0.5 and scale 2
    // give a local y of 2 + 1 = 3.
    const btTransform local = bodyPose.inverse() * toBt(t.position(), t.rotation()) *
                              btTransform(btQuaternion::getIdentity(), toBt(desc.center * scale));
    children.emplace_back(s, local);
  }
  const btTransform& first = children[0].second;
  if (children.size() == 1 && first.getOrigin().length2() < 1e-12f &&
      first.getRotation().angleShortestPath(btQuaternion::getIdentity()) < 1e-5f)
    return children[0].first;
  auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(children.size()));
  for (auto& [s, local] : children) compound->addChildShape(local, s);
  p.compound = true;
  return p.holder.add(std::move(compound));
}

// Bullet multiplies forces and impulses by these factors, so 0 stops an axis: freezing x and z
// gives (0, 1, 0).
btVector3 freezeFactor(uint32_t freezes, uint32_t x, uint32_t y, uint32_t z) {
  return {freezes & x ? 0.f : 1.f, freezes & y ? 0.f : 1.f, freezes & z ? 0.f : 1.f};
}

}  // namespace

// Replaces the body's proxy as a whole: save its velocity, release the old colliders, gather the
// current ones, then build a new Bullet body. Touching pairs are keyed by collider id, so a pair
// that still touches after the next step counts as a stay and not as a new enter.
void Impl::rebuildBody(RigidBody& b) {
  std::vector<Collider*> oldParts;
  if (Proxy* old = proxyOf(b)) {
    keepVelocity(b, *old->rigid());
    oldParts = old->parts;
    for (Collider* part : oldParts) ownerOf.erase(part);
  }
  removeProxy(b);
  auto p = std::make_unique<Proxy>();
  if (registered.count(&b))
    for (Collider* c : b.entity().getComponentsInChildren<Collider>())
      if (registered.count(c) && !c->isTrigger() && bodyFor(*c) == &b) p->parts.push_back(c);
  // Colliders this body no longer holds are queued to find a new place; markCollider drops those
  // that have been switched off.
  for (Collider* old : oldParts)
    if (std::find(p->parts.begin(), p->parts.end(), old) == p->parts.end()) markCollider(*old);
  if (!registered.count(&b)) return;
  for (Collider* part : p->parts) {
    removeProxy(*part);
    // A collider left in the queue would go through rebuildCollider, which marks this body for yet
    // another rebuild.
    unqueue(dirtyColliders, part);
    ownerOf[part] = &b;
  }
  p->kind = Kind::Body;
  p->entity = &b.entity();
  p->body = &b;
  p->scale = absScale(b.entity());
  const btTransform pose = p->entityPose();
  btCollisionShape* shape = bodyShape(*p, pose);
  // Bullet treats zero mass as immovable, which suits a kinematic body; a dynamic one gets at
  // least a gram so that it still moves.
  const float mass = b.isKinematic() ? 0.f : std::max(b.mass(), 1e-3f);
  btVector3 inertia(0, 0, 0);
  if (mass > 0 && !p->parts.empty()) shape->calculateLocalInertia(mass, inertia);
  btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
  info.m_startWorldTransform = pose;
  // Bullet keeps (1 - damping)^t of the velocity after t seconds, so this form yields exp(-drag *
  // t). A drag of 0.5 gives a damping of about 0.39 and leaves about 61% after one second.
  info.m_linearDamping = std::clamp(1 - std::exp(-b.drag()), 0.f, 1.f);
  info.m_angularDamping = std::clamp(1 - std::exp(-b.angularDrag()), 0.f, 1.f);
  info.m_friction = 0.6f;
  auto rb = std::make_unique<btRigidBody>(info);
  rb->setUserPointer(p.get());
  if (b.isKinematic()) {
    rb->setCollisionFlags(rb->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    rb->setActivationState(DISABLE_DEACTIVATION);
  }
  // Must be set before addObject, because Bullet hands the world's gravity to a body without this
  // flag as it is added.
  if (!b.useGravity()) rb->setFlags(rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  const uint32_t f = b.constraints();
  rb->setLinearFactor(freezeFactor(f, kFreezePositionX, kFreezePositionY, kFreezePositionZ));
  rb->setAngularFactor(freezeFactor(f, kFreezeRotationX, kFreezeRotationY, kFreezeRotationZ));
  p->object = std::move(rb);
  p->version = b.entity().transform().version();
  addObject(*p);
  btRigidBody* body = p->rigid();
  if (!b.useGravity()) body->setGravity(btVector3(0, 0, 0));
  if (!b.isKinematic()) {
    // Setting a velocity bypasses the factors, so frozen axes are zeroed here: (1, 2, 3) with y
    // frozen becomes (1, 0, 3).
    body->setLinearVelocity(toBt(b.velocity_) * body->getLinearFactor());
    body->setAngularVelocity(toBt(b.angular_) * body->getAngularFactor());
  }
  proxies[&b] = std::move(p);
}

void Impl::rebuildController(CharacterController& k) {
  removeProxy(k);
  if (!registered.count(&k)) return;
  auto p = std::make_unique<Proxy>();
  p->kind = Kind::Controller;
  p->entity = &k.entity();
  p->controller = &k;
  const float r = std::max(k.radius(), 1e-3f);
  // Bullet's capsule height runs between the two cap centres, so a height of 2 with radius 0.5
  // passes 1. A height below the diameter passes 0 and leaves a sphere. Motion casts this root
  // shape to btConvexShape, so it has to stay convex.
  btCollisionShape* shape = p->holder.add(std::make_unique<btCapsuleShape>(r, std::max(k.height() - 2 * r, 0.f)));
  p->object = std::make_unique<btCollisionObject>();
  p->object->setCollisionShape(shape);
  p->object->setUserPointer(p.get());
  p->object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
  p->object->setActivationState(DISABLE_DEACTIVATION);
  p->object->setWorldTransform(p->entityPose());
  p->version = k.entity().transform().version();
  addObject(*p);
  proxies[&k] = std::move(p);
}

}  // namespace eng::phys
