// Props the tools and the robot dog act on: what a hammer blow does to each kind of marked prop, how
// a lit prop burns down or collapses, and the label that keeps facing the camera.
#include "checkpoint/survivor_talk.h"
#include "engine/anim/animator.h"
#include "engine/audio/source.h"
#include "player/damage_stuff.h"
#include "player/hammer_stuff.h"
#include "tool_fixture.h"

namespace playertest {
namespace {

using Type = gw::HammerStuff::Type;

// Puts props through a hammer blow or a fire and steps frames to check both the immediate effects
// and the moment the prop disappears. One parameterised test gives every kind the same set of
// parts, so it also shows that a kind leaves alone the parts that belong to another. The burning
// tests share a fixture that counts the debris spawned and follow a timeline from StartFire.
// Spinner records whether a blow asked its rotator to stop.
class Spinner : public gw::RotatorLink {
 public:
  bool stopped = false;
  void Stopit() override { stopped = true; }
};

// What differs between kinds. The impulse is compared with mass times velocity, so the expected
// numbers do not depend on the mass of the body.
struct BlowCase {
  Type type;
  const char* name;
  float impulse;  // along the line from the hammer to the prop; negative: toward the hammer
  float life;     // seconds
};

class Blow : public ToolFixture, public ::testing::WithParamInterface<BlowCase> {};

TEST_P(Blow, LoosensTheProp) {
  const BlowCase& c = GetParam();
  eng::Entity& hammer = rt.createEntity("Hammer");
  eng::Entity& prop = bodyAhead("Prop", 1.5f);
  auto& rb = *prop.getComponent<eng::RigidBody>();
  // The body starts kinematic and without gravity, so the checks after the blow prove that the
  // blow itself changed both.
  rb.setUseGravity(false);
  auto& aus = prop.addComponent<eng::AudioSource>();
  auto& stuff = prop.addComponent<gw::HammerStuff>();
  stuff.stuff_type = c.type;
  eng::Entity& rotor = rt.createEntity("Rotor");
  auto& spinner = rotor.addComponent<Spinner>();
  // One rotor fills both fields. The kinds that should not stop it therefore still have it within
  // reach, and the flag must stay false for them.
  stuff.PlayGround = stuff.TargetWheel = &rotor;
  eng::Entity& noise = rt.createEntity("Noise", &prop);
  stuff.Noise = &noise;
  eng::Entity& jaw = rt.createEntity("Jaw", &prop);
  // The jaw starts tilted, so an x angle of exactly zero can only come from the trap being sprung.
  jaw.transform().setLocalEulerAngles({70, 0, 0});
  stuff.TrapsParts[0] = &jaw;
  frame();

  stuff.InteractHammer(hammer);
  EXPECT_FALSE(rb.isKinematic());
  EXPECT_TRUE(rb.useGravity());
  EXPECT_EQ(prop.layer(), gw::HammerStuff::kJudgedLayer);
  const bool silent = c.type == Type::Radio || c.type == Type::Horn || c.type == Type::TV;
  EXPECT_EQ(aus.enabled(), !silent);
  EXPECT_EQ(spinner.stopped, c.type == Type::PlayGround || c.type == Type::Target);
  EXPECT_EQ(noise.activeSelf(), c.type != Type::TV);
  EXPECT_EQ(jaw.transform().localEulerAngles().x == 0, c.type == Type::Trap);
  rb.setUseGravity(false);  // read the blow's impulse alone
  frame();
  const float mass = rb.mass();
  // The hammer stands at the origin and the prop straight ahead on +z, so the z velocity carries
  // the whole impulse. The tolerance is 5 percent: 0.35 for an impulse of 7, 2 for the door's -40.
  EXPECT_NEAR(rb.velocity().z * mass, c.impulse, std::abs(c.impulse) * 0.05f);
  eng::Ref<eng::Entity> alive = &prop;
  // Brackets the lifetime: a two-second prop must still exist about 1.9 s after the blow and be
  // gone by about 2.1 s. The Ref reads as false once its entity is destroyed.
  run(c.life - 0.1f);
  EXPECT_TRUE(alive);
  run(0.2f);
  EXPECT_FALSE(alive);
}

INSTANTIATE_TEST_SUITE_P(Kinds, Blow,
                         ::testing::Values(BlowCase{Type::Radio, "Radio", 7, 2}, BlowCase{Type::Sheet, "Sheet", 7, 2},
                                           BlowCase{Type::PlayGround, "PlayGround", 50, 2},
                                           BlowCase{Type::Door, "Door", -40, 2},
                                           BlowCase{Type::Target, "Target", 50, 2}, BlowCase{Type::Horn, "Horn", 7, 2},
                                           BlowCase{Type::TV, "TV", 7, 2}, BlowCase{Type::Trap, "Trap", 7, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

class Props : public ToolFixture {};

// Nothing hands the repeater to HammerStuff here; the blow has to reach it through the entity they
// share.
TEST_F(Props, ARadioBlowAlsoSilencesItsTalkRepeater) {
  eng::Entity& hammer = rt.createEntity("Hammer");
  eng::Entity& radio = bodyAhead("Radio", 1);
  radio.addComponent<eng::AudioSource>();
  auto& talk = radio.addComponent<gw::TalkRepeat>();
  radio.addComponent<gw::HammerStuff>();
  frame();
  radio.getComponent<gw::HammerStuff>()->InteractHammer(hammer);
  EXPECT_FALSE(talk.enabled());
}

class Burning : public ToolFixture {
 protected:
  eng::Entity* prop = nullptr;
  eng::Entity* fire = nullptr;
  gw::DamageStuff* stuff = nullptr;
  int debris = 0;

  Burning() {
    // Each spawn from the template raises the counter, so the tests can tell exactly one burst of
    // debris from none or several.
    rt.registerTemplate("Debris", [this](eng::Runtime& r) {
      ++debris;
      return &r.createEntity("Debris");
    });
    prop = &rt.createEntity("Barrel");
    fire = &rt.createEntity("Fire", prop);
    fire->transform().setLocalScale(eng::Vec3(0.1f));
    fire->setActive(false);
    stuff = &prop->addComponent<gw::DamageStuff>();
    stuff->Fire = fire;
    stuff->targetScale = eng::Vec3(2);
    stuff->DestroyTimer = 3;
    stuff->DestroyParticle = "Debris";
    frame();
  }
};

// DestroyTimer is 3. The checks fall at about 2.9 s, with the prop still there and no debris, and
// at about 3.1 s, with the prop gone and one debris spawned.
TEST_F(Burning, ALitPropBurnsDownAndLeavesDebris) {
  eng::Ref<eng::Entity> alive = prop;
  stuff->StartFire();
  frame();
  EXPECT_TRUE(fire->activeSelf());
  run(1.2f);
  EXPECT_EQ(fire->transform().localScale(), eng::Vec3(2));  // grown and snapped to the target
  run(1.7f);
  EXPECT_TRUE(alive);
  EXPECT_EQ(debris, 0);
  run(0.2f);
  EXPECT_FALSE(alive);
  EXPECT_EQ(debris, 1);
}

// With downblob set the prop falls before it disappears. Counted from StartFire, it has no body at
// 4.9 s and has one at 5.1 s, while the door gets its own only by 5.6 s. The mutant is dying by
// 5.8 s, and the prop is gone, leaving debris, by 8.9 s.
TEST_F(Burning, ABarricadeCollapsesWithItsDoorAndTheMutantBehind) {
  eng::Entity& door = rt.createEntity("Door");
  door.addComponent<eng::AudioSource>();
  eng::Entity& mutant = rt.createEntity("Mutant");
  auto& anim = mutant.addComponent<eng::Animator>();
  anim.addState("Idle", 1, true);
  anim.addState("Dead", 1);
  anim.addTransition("", "Dead").when("Dead");
  stuff->downblob = true;
  stuff->DownDoor = &door;
  stuff->DownMutant = &mutant;
  eng::Ref<eng::Entity> alive = prop;
  stuff->StartFire();
  run(4.9f);
  EXPECT_FALSE(prop->getComponent<eng::RigidBody>());
  run(0.2f);
  EXPECT_TRUE(prop->getComponent<eng::RigidBody>());
  EXPECT_FALSE(door.getComponent<eng::RigidBody>());
  run(0.5f);
  EXPECT_TRUE(door.getComponent<eng::RigidBody>());
  run(0.2f);
  // The trigger may still be waiting or may already have been used up by the transition, so either
  // counts.
  EXPECT_TRUE(anim.isInState("Dead") || anim.isTriggerSet("Dead"));
  EXPECT_EQ(mutant.layer(), gw::DamageStuff::kJudgedLayer);
  EXPECT_EQ(door.layer(), gw::DamageStuff::kJudgedLayer);
  EXPECT_EQ(prop->layer(), gw::DamageStuff::kJudgedLayer);
  run(3.1f);
  EXPECT_FALSE(alive);
  EXPECT_EQ(debris, 1);
}

// The camera moves after the first frame, so turning the label once at the start is not enough:
// that direction would give a dot product of about 0.97 with the new one, far outside the
// tolerance.
TEST_F(Props, AHealthBarKeepsFacingTheCamera) {
  eng::Entity& label = rt.createEntity("Label");
  label.transform().setPosition({3, 1, 5});
  label.addComponent<gw::HealthBar>();
  frame();
  camera->transform().setPosition({-2, 0, 0});
  frame();
  const eng::Vec3 toCamera = glm::normalize(camera->transform().position() - label.transform().position());
  EXPECT_NEAR(glm::dot(label.transform().forward(), toCamera), 1, 1e-4f);
}

}  // namespace
}  // namespace playertest
