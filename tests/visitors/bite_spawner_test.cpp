// A bite mark put onto a character by a ray cast from a random direction.
#include "visitors/bite_spawner.h"

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh_renderer.h"

namespace {

// The constructor gives this layer the name "Character" and puts the character on it, which lets
// the ray find it.
constexpr int kCharacterLayer = 17;

struct Bites : testing::Test {
  eng::Runtime rt;
  eng::Entity* character = nullptr;

  Bites() {
    // A fixed seed makes the random ray directions the same on each run.
    rt.random().seed(5);
    rt.layers().setName(kCharacterLayer, "Character");
    eng::log().startCapture();
    character = &rt.createEntity("Character");
    character->setLayer(kCharacterLayer);
    character->transform().setPosition({2, 1, 3});
    // On a sphere the surface normal points straight away from the centre, so the offset from the
    // centre is enough to check both place and facing.
    character->addComponent<eng::SphereCollider>().setRadius(0.5f);
  }
  ~Bites() override { eng::log().stopCapture(); }

  static eng::Entity* mark(eng::Runtime& r) {
    eng::Entity& e = r.createEntity("Mark");
    e.addComponent<eng::MeshRenderer>();
    return &e;
  }
  // The spawner acts during the next frame, not here, so a test can still change its fields after
  // this returns.
  gw::BiteSpawner& spawner(eng::TemplateFn what = mark) {
    auto& s = rt.createEntity("Spawner").addComponent<gw::BiteSpawner>();
    s.character = character;
    s.objectToSpawn = std::move(what);
    return s;
  }
  std::vector<eng::Entity*> marks() const {
    std::vector<eng::Entity*> out;
    // Looks at root entities only, so a mark attached to the character would not be counted.
    for (eng::Entity* e : rt.roots())
      if (e->name() == "Mark") out.push_back(e);
    return out;
  }
};

TEST_F(Bites, AHitPutsTheMarkOnTheSurfaceFacingAlongTheNormal) {
  // Eight spawners try eight random directions in a single frame.
  for (int i = 0; i < 8; ++i) spawner();
  rt.frame(1.f / 60);
  const auto made = marks();
  ASSERT_EQ(made.size(), 8u);
  const eng::Vec3 centre = character->transform().position();
  for (eng::Entity* m : made) {
    const eng::Vec3 offset = m->transform().position() - centre;
    EXPECT_NEAR(glm::length(offset), 0.5f, 0.02f);
    // A dot product above 0.99 allows about 8 degrees between the mark's forward direction and the
    // normal.
    EXPECT_GT(glm::dot(m->transform().forward(), glm::normalize(offset)), 0.99f);
    EXPECT_EQ(m->parent(), nullptr);
  }
  EXPECT_FALSE(eng::log().contains("Raycast did not hit"));
}

TEST_F(Bites, AMissIsLoggedAndTheMarkGoesAboveTheCharacter) {
  character->setLayer(0);  // not on the layer the ray sees
  spawner();
  rt.frame(1.f / 60);
  ASSERT_EQ(marks().size(), 1u);
  EXPECT_EQ(marks()[0]->transform().position(), character->transform().position() + eng::kUp);
  EXPECT_EQ(eng::log().countLine("Raycast did not hit the character. Spawning at a fixed position."), 1);
}

TEST_F(Bites, NothingHappensWithoutACharacterOrAMark) {
  // The first spawner lacks a mark and the second a character. Neither may report a miss, which
  // sets this case apart from a ray that found nothing.
  spawner(nullptr);
  spawner().character = nullptr;
  rt.frame(1.f / 60);
  EXPECT_TRUE(marks().empty());
  EXPECT_FALSE(eng::log().contains("Raycast did not hit"));
}

}  // namespace
