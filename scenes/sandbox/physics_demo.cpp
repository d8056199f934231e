// The physics part of the Sandbox: a stack of crates blown over by a blast every few seconds, a
// trigger pad that lights a lamp while something stands on it, and a walker that follows a route
// around barriers on the navmesh, crossing the pad on every lap.
#include <cmath>
#include <vector>

#include "engine/core/core.h"
#include "engine/nav/nav.h"
#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "scenes/sandbox/demos.h"

namespace scenes {

namespace {

using eng::Color;
using eng::Vec3;

// Stacks the crates, blows them over, and stacks them again, on a loop.
class Blaster : public eng::Component {
 public:
  std::vector<eng::RigidBody*> crates;
  std::vector<Vec3> stacked;  // where each crate starts
  Vec3 centre{0};             // the blast's origin
  eng::MaterialPtr flash;     // glows for a moment at each blast

  void onStart() override { restack(); }
  void onUpdate() override {
    clock_ += time().deltaTime();
    if (!blown_ && clock_ > 3) blast();
    if (clock_ > 9) restack();
    if (flash) flash->emission = clock_ - 3 < 0.25f && blown_ ? Color{3, 1.4f, 0.3f, 1} : Color{0.1f, 0.03f, 0, 1};
  }

 private:
  void blast() {
    blown_ = true;
    for (eng::RigidBody* c : crates) c->addExplosionForce(45, centre, 6, 0.6f, eng::ForceMode::Impulse);
  }
  void restack() {
    clock_ = 0;
    blown_ = false;
    for (size_t i = 0; i < crates.size(); ++i) {
      crates[i]->transform().setPositionAndRotation(stacked[i], eng::Quat(1, 0, 0, 0));
      crates[i]->setVelocity(Vec3(0));
      crates[i]->setAngularVelocity(Vec3(0));
    }
  }
  float clock_ = 0;  // seconds since the stack was built
  bool blown_ = false;
};

// Lights its lamp while anything is inside its trigger.
class PadLamp : public eng::Component {
 public:
  eng::Light* light = nullptr;
  eng::MaterialPtr lens;

  void onStart() override { show(); }
  void onTriggerEnter(eng::Entity&) override {
    ++inside_;
    show();
  }
  void onTriggerExit(eng::Entity&) override {
    inside_ = std::max(inside_ - 1, 0);
    show();
  }

 private:
  void show() {
    const bool on = inside_ > 0;
    if (light) light->intensity = on ? 3.f : 0.f;
    if (lens) lens->emission = on ? Color{0.4f, 2.2f, 0.6f, 1} : Color{0.02f, 0.08f, 0.03f, 1};
  }
  int inside_ = 0;
};

// Walks its agent from corner to corner of a route, moving on once it has arrived.
class RouteWalker : public eng::Component {
 public:
  std::vector<Vec3> route;

  void onStart() override { agent_ = entity().getComponent<eng::NavAgent>(); }
  void onUpdate() override {
    if (!agent_ || route.empty()) return;
    agent_->setDestination(route[next_]);
    const bool arrived = !agent_->pathPending() && agent_->remainingDistance() <= agent_->stoppingDistance() &&
                         (!agent_->hasPath() || agent_->velocity() == Vec3(0));
    if (arrived) next_ = (next_ + 1) % route.size();
  }

 private:
  eng::NavAgent* agent_ = nullptr;
  size_t next_ = 0;
};

struct Builder {
  eng::Runtime& rt;
  eng::Entity& root;

  eng::Entity& solid(const char* name, const Vec3& size, const Vec3& at, const eng::MaterialPtr& look) {
    eng::Entity& e = rt.createEntity(name, &root);
    e.transform().setPosition(at);
    e.addComponent<eng::BoxCollider>().setSize(size);
    if (look) e.addComponent<eng::MeshRenderer>(eng::meshes::box(size), look);
    return e;
  }
};

void buildStack(Builder& b, const Vec3& base) {
  auto wood = eng::makeMaterial(Color::rgb(150, 105, 60));
  auto charge = eng::makeMaterial(Color::rgb(90, 30, 20));
  auto& blaster = b.root.addComponent<Blaster>();
  const float s = 0.6f;  // crate edge, metres
  for (int layer = 0; layer < 4; ++layer)
    for (int i = 0; i < 4 - layer; ++i) {
      const Vec3 at = base + Vec3((i - (3 - layer) * 0.5f) * (s + 0.02f), s / 2 + layer * s, 0);
      eng::Entity& crate = b.solid("Crate", Vec3(s), at, wood);
      blaster.crates.push_back(&crate.addComponent<eng::RigidBody>());
      blaster.crates.back()->setMass(8);
      blaster.stacked.push_back(at);
    }
  eng::Entity& barrel = b.rt.createEntity("Charge", &b.root);
  barrel.transform().setPosition(base + Vec3(-1.7f, 0.2f, 0));
  barrel.addComponent<eng::MeshRenderer>(eng::meshes::cylinder(0.15f, 0.4f), charge);
  blaster.centre = base + Vec3(-1.7f, 0.2f, 0);
  blaster.flash = charge;
}

void buildPad(Builder& b, const Vec3& at) {
  eng::Entity& pad = b.rt.createEntity("Trigger Pad", &b.root);
  pad.transform().setPosition(at + Vec3(0, 1, 0));
  auto& zone = pad.addComponent<eng::BoxCollider>();
  zone.setSize({2, 2, 2});
  zone.setTrigger(true);
  eng::Entity& plate = b.rt.createEntity("Pad Plate", &b.root);
  plate.transform().setPosition(at + Vec3(0, 0.01f, 0));
  plate.addComponent<eng::MeshRenderer>(eng::meshes::box({2, 0.02f, 2}), eng::makeMaterial(Color::rgb(60, 70, 60)));

  auto lens = eng::makeMaterial(Color::rgb(120, 200, 130));
  eng::Entity& post = b.solid("Lamp Post", {0.12f, 2.6f, 0.12f}, at + Vec3(1.3f, 1.3f, 1.3f),
                              eng::makeMaterial(Color::rgb(70, 72, 75)));
  eng::Entity& bulb = b.rt.createEntity("Pad Lamp", &post);
  bulb.transform().setLocalPosition({0, 1.45f, 0});
  bulb.addComponent<eng::MeshRenderer>(eng::meshes::sphere(0.16f), lens);
  auto& light = bulb.addComponent<eng::Light>(eng::LightType::Point);
  light.color = Color::rgb(120, 255, 140);
  light.range = 7;
  auto& lamp = pad.addComponent<PadLamp>();
  lamp.light = &light;
  lamp.lens = lens;
}

void buildWalker(Builder& b, const std::vector<Vec3>& route) {
  eng::Entity& walker = b.rt.createEntity("Route Walker", &b.root);
  walker.transform().setPosition(route.back());
  // The walker's collider rides on a kinematic body: triggers see it, the navmesh does not.
  auto& body = walker.addComponent<eng::RigidBody>();
  body.setKinematic(true);
  auto& capsule = walker.addComponent<eng::CapsuleCollider>();
  capsule.setRadius(0.35f);
  capsule.setHeight(1.8f);
  capsule.setCenter({0, 0.9f, 0});
  eng::Entity& figure = b.rt.createEntity("Walker Body", &walker);
  figure.transform().setLocalPosition({0, 0.9f, 0});
  figure.addComponent<eng::MeshRenderer>(eng::meshes::capsule(0.35f, 1.8f),
                                         eng::makeMaterial(Color::rgb(70, 110, 170)));
  eng::Entity& visor = b.rt.createEntity("Walker Visor", &walker);
  visor.transform().setLocalPosition({0, 1.5f, 0.3f});
  visor.addComponent<eng::MeshRenderer>(eng::meshes::box({0.4f, 0.12f, 0.1f}),
                                        eng::makeMaterial(Color::rgb(230, 230, 210)));
  auto& agent = walker.addComponent<eng::NavAgent>();
  agent.setRadius(0.35f);
  agent.setHeight(1.8f);
  agent.setSpeed(2.2f);
  agent.setStoppingDistance(0.3f);
  walker.addComponent<RouteWalker>().route = route;
}

}  // namespace

void buildPhysicsDemo(eng::Runtime& rt) {
  eng::Entity& root = rt.createEntity("PhysicsDemo");
  Builder b{rt, root};
  // The yard's ground as a collider (the render demo draws it), so crates land and the navmesh forms.
  b.solid("Ground Collider", {80, 1, 80}, {0, -0.5f, 8}, nullptr);
  // Beyond the gate, where the main camera looks down the lane.
  buildStack(b, {4, 0, 16});
  buildPad(b, {-3, 0, 18.5f});
  auto barrier = eng::makeMaterial(Color::rgb(200, 190, 170));
  b.solid("Barrier", {3, 0.9f, 0.5f}, {0, 0.45f, 20}, barrier);
  b.solid("Barrier", {0.5f, 0.9f, 2}, {-4.5f, 0.45f, 21}, barrier);
  buildWalker(b, {{-6, 0, 18.5f}, {-1, 0, 18.5f}, {1.5f, 0, 21.5f}, {-6, 0, 23}});
}

}  // namespace scenes
