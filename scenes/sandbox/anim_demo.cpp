// The animation part of the Sandbox: a survivor walks a loop down the lane with footsteps, stops in
// front of the guard, gestures, and speaks a line with its mouth moving.
#include <string>
#include <vector>

#include "engine/anim/anim.h"
#include "engine/audio/audio.h"
#include "engine/core/core.h"
#include "engine/render/light.h"
#include "scenes/sandbox/demos.h"

namespace scenes {

namespace {

using eng::Vec3;

struct DemoLine {
  const char* gesture;  // trigger of the humanoid's controller
  const char* text;     // what it says afterwards
};

const DemoLine kLines[] = {
    {"Wave", "Hello there! Please, open the gate."},
    {"Cough", "Sorry. It is only the cold, I promise."},
    {"Point", "My family is waiting over there."},
    {"Laugh", "You should see your face, guard."},
    {"HandsUp", "Easy! I am not armed."},
};

// Walks the figure along a loop, and at the front of each lap turns to the guard, gestures and
// speaks. Footsteps come from the walk's animation events.
class DemoWalker : public eng::Component {
 public:
  std::vector<Vec3> loop;  // way points on the ground, the first one in front of the guard
  Vec3 guard{0};           // where the figure turns to speak
  float speed = 1.3f;      // metres per second
  float turnSpeed = 240;   // degrees per second

  void onStart() override {
    anim_ = entity().getComponent<eng::Animator>();
    face_ = entity().getComponent<eng::ShapeWeights>();
    voice_ = entity().getComponent<eng::AudioSource>();
    bindOperation("Footstep", [this] { footstep(); });
    bindOperation("Mouth", [this] { face_->playFaceAnimation("Talk", 1, 2); });
    startRoutine(Tour());
  }

  void onUpdate() override {
    if (!walking_) {
      turnToward(guard - transform().position());
      return;
    }
    eng::Transform& t = transform();
    const Vec3 to = target_ - t.position();
    turnToward(to);
    const float step = speed * time().deltaTime();
    if (glm::length(to) <= step) {
      t.setPosition(target_);
      walking_ = false;
    } else {
      t.setPosition(t.position() + glm::normalize(to) * step);
    }
    anim_->setBool("Walk", walking_);
  }

 private:
  eng::Routine Tour() {
    for (size_t lap = 0;; ++lap) {
      co_await WalkTo(loop.front());
      co_await eng::WaitSeconds{0.4f};
      const DemoLine& line = kLines[lap % std::size(kLines)];
      anim_->setTrigger(line.gesture);
      co_await eng::WaitSeconds{anim_->state(line.gesture)->duration + 0.3f};
      co_await Speak(line.text);
      co_await eng::WaitSeconds{0.6f};
      for (size_t i = 1; i < loop.size(); ++i) co_await WalkTo(loop[i]);
    }
  }

  eng::Routine WalkTo(Vec3 point) {
    target_ = point;
    walking_ = true;
    auto arrived = [this] { return !walking_; };
    co_await eng::WaitUntil{arrived};
  }

  eng::Routine Speak(std::string text) {
    auto& audio = runtime().system<eng::AudioSystem>();
    voice_->clip = audio.speech("survivor_man", text);
    const float seconds = voice_->clip ? voice_->clip->length() : 2.f;
    voice_->play();
    anim_->setTrigger("Talk");
    invokeRepeating("Mouth", 0, 1);
    co_await eng::WaitSeconds{seconds};
    cancelInvoke("Mouth");
    face_->stopFaceAnimations();
  }

  void turnToward(Vec3 direction) {
    direction.y = 0;
    if (glm::length(direction) < 1e-3f) return;
    eng::Transform& t = transform();
    t.setRotation(eng::rotateTowards(t.rotation(), eng::lookRotation(direction), turnSpeed * time().deltaTime()));
  }

  void footstep() {
    const Vec3 at = transform().position();
    runtime().system<eng::AudioSystem>().footstep("concrete", at, 0.8f);
  }

  eng::Animator* anim_ = nullptr;
  eng::ShapeWeights* face_ = nullptr;
  eng::AudioSource* voice_ = nullptr;
  Vec3 target_{0};
  bool walking_ = false;
};

}  // namespace

void buildAnimDemo(eng::Runtime& rt) {
  eng::Entity& root = rt.createEntity("AnimDemo");
  eng::registerHumanoidTemplate(rt);
  eng::Entity& guy = eng::buildHumanoid(rt, &root, "Survivor");
  // A loop in the near end of the lane, clear of the other demonstrations' props.
  const std::vector<Vec3> loop = {{0.3f, 0, -4.4f}, {1.9f, 0, -5}, {1.6f, 0, -6.4f}, {-1, 0, -6.6f}, {-1.9f, 0, -5.4f}};
  guy.transform().setPosition({-1.9f, 0, -5.4f});
  guy.transform().setEulerAngles({0, 140, 0});
  guy.getComponent<eng::CharacterLook>()->randomize();
  auto& voice = guy.addComponent<eng::AudioSource>();
  voice.spatial = {0.7f, 2, 40};
  eng::addFootstepEvents(*guy.getComponent<eng::Animator>());
  auto& walker = guy.addComponent<DemoWalker>();
  walker.loop = loop;
  walker.guard = {1.2f, 0, -9.5f};  // the main camera's spot

  // A lamp over the inspection spot, so the face reads while it talks to the guard.
  eng::Entity& lamp = rt.createEntity("Inspection Lamp", &root);
  lamp.transform().setPosition({0.6f, 2.8f, -6.2f});
  lamp.transform().lookAt({0.3f, 1.4f, -4.5f});
  auto& light = lamp.addComponent<eng::Light>(eng::LightType::Spot);
  light.color = eng::Color::rgb(255, 225, 190);
  light.intensity = 2.2f;
  light.range = 9;
  light.spotAngle = 60;
}

}  // namespace scenes
