/*
 * Checks what the physics world answers to rays, sphere casts and overlaps, and how it reads
 * collision rules from physics.json. The query tests place boxes with the fixture and ask at once,
 * without running a frame, so they depend on queries seeing the scene as it stands. The two table
 * tests first write physics.json into a temporary folder and point the runtime at it, then build
 * the scene or ask for the table.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "fixture.h"
#include "tests/test_dir.h"

using namespace phystest;
using eng::Vec3;

TEST(Queries, RayReportsPointNormalDistanceAndEntity) {
  eng::Runtime rt;
  box(rt, "wall", {0, 1, 5}, {4, 2, 1});
  // The direction is not of unit length, yet the distance must come out in metres: the wall's near
  // face is at 5 - 0.5 = 4.5, not the 2.25 that counting in lengths of the direction would give.
  auto hit = world(rt).raycast({0, 1, 0}, {0, 0, 2}, 100);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->entity->name(), "wall");
  EXPECT_NE(hit->collider, nullptr);
  EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
  EXPECT_NEAR(hit->point.z, 4.5f, 1e-3f);
  EXPECT_NEAR(hit->normal.z, -1.f, 1e-3f);
  EXPECT_FALSE(world(rt).raycast({0, 1, 0}, {0, 0, 1}, 4)) << "too short";
  EXPECT_FALSE(world(rt).raycast({0, 1, 0}, {0, 0, -1}, 100)) << "wrong way";
}

TEST(Queries, LayerMasksSelectLayersAndTriggersAreSkippedUnlessAsked) {
  eng::Runtime rt;
  box(rt, "sensor", {0, 0, 3}, Vec3(1), true);
  box(rt, "visitor", {0, 0, 6}, Vec3(1)).setLayer(9);
  box(rt, "wall", {0, 0, 9}, Vec3(1));
  // The three boxes stand in one line, so the first hit tells which of them the filter let
  // through; a null name means that nothing may be hit.
  struct Case {
    uint32_t mask;
    bool triggers;
    const char* first;
  };
  for (const Case& c :
       {Case{eng::kAllLayers, false, "visitor"}, Case{eng::kAllLayers, true, "sensor"}, Case{1u << 0, false, "wall"},
        Case{1u << 9, false, "visitor"}, Case{1u << 9, true, "visitor"}, Case{1u << 5, true, nullptr}}) {
    SCOPED_TRACE(testing::Message() << "mask " << c.mask << " triggers " << c.triggers);
    auto hit = world(rt).raycast({0, 0, 0}, {0, 0, 1}, 20, {c.mask, c.triggers});
    if (!c.first) {
      EXPECT_FALSE(hit);
      continue;
    }
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->entity->name(), c.first);
  }
  auto all = world(rt).raycastAll({0, 0, 0}, {0, 0, 1}, 20, {eng::kAllLayers, true});
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[2].entity->name(), "wall") << "nearest first";
}

TEST(Queries, MovedCollidersAreSeenAtTheirNewPlaceAndRemovedOnesNotAtAll) {
  eng::Runtime rt;
  eng::Entity& door = box(rt, "door", {0, 0, 5}, Vec3(1));
  ASSERT_TRUE(world(rt).raycast({0, 0, 0}, {0, 0, 1}, 10));
  // The door now spans x 2.5 to 3.5, so the old ray along x = 0 passes it by.
  door.transform().setPosition({3, 0, 5});
  EXPECT_FALSE(world(rt).raycast({0, 0, 0}, {0, 0, 1}, 10)) << "no step needed: queries see the new pose";
  EXPECT_TRUE(world(rt).raycast({3, 0, 0}, {0, 0, 1}, 10));
  door.getComponent<eng::BoxCollider>()->setEnabled(false);
  EXPECT_FALSE(world(rt).raycast({3, 0, 0}, {0, 0, 1}, 10)) << "a disabled collider is gone";
  // Enabled again first, so that the miss below can come only from the inactive entity.
  door.getComponent<eng::BoxCollider>()->setEnabled(true);
  door.setActive(false);
  EXPECT_FALSE(world(rt).raycast({3, 0, 0}, {0, 0, 1}, 10)) << "so is an inactive entity's";
}

TEST(Queries, SphereCastAndOverlaps) {
  eng::Runtime rt;
  // The post spans x 0.7 to 1.7: a ray along x = 0 misses it by 0.7 m, which a sphere of radius
  // 0.8 bridges.
  box(rt, "post", {1.2f, 0, 5}, Vec3(1));
  box(rt, "crate", {0, 0, -3}, Vec3(1));
  EXPECT_FALSE(world(rt).raycast({0, 0, 0}, {0, 0, 1}, 10)) << "the thin ray misses the post";
  auto hit = world(rt).sphereCast({0, 0, 0}, 0.8f, {0, 0, 1}, 10);
  ASSERT_TRUE(hit) << "a fat sphere clips it";
  EXPECT_EQ(hit->entity->name(), "post");
  // The sphere reaches from z = -3 to -1 and so dips into the crate, whose near face is at -2.5.
  auto near = world(rt).overlapSphere({0, 0, -2}, 1);
  ASSERT_EQ(near.size(), 1u);
  EXPECT_EQ(near[0]->name(), "crate");
  EXPECT_EQ(world(rt).overlapBox({0, 0, 2}, Vec3(0.5f), eng::Quat(1, 0, 0, 0)).size(), 0u);
}

namespace {

// A content folder holding only physics.json with the given text (rewritten on every call).
std::string contentWith(const TestDir& dir, const std::string& text) {
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the caller can load it.
  std::ofstream(dir / "physics.json") << text;
  return dir.string();
}

}  // namespace

TEST(Queries, CollisionTableFromContentFiltersLayers) {
  const TestDir dir("gw_phys_");
  eng::Runtime rt;
  // The file refers to layers by name, so the names are given before the scene is built.
  rt.layers().setName(9, "Visitor");
  rt.layers().setName(10, "Ground");
  rt.setContentDir(contentWith(dir, R"({"ignore": [["Visitor", "Ground"]]})"));
  floor(rt).setLayer(10);
  eng::RigidBody& ghost = body(rt, "ghost", {0, 2, 0});
  ghost.entity().setLayer(9);
  eng::RigidBody& crate = body(rt, "crate", {3, 2, 0});
  // 90 frames are 1.5 s, enough to fall about 11 m: the ghost ends far below the floor, while the
  // crate rests with its centre half its height above y = 0.
  frames(rt, 90);
  EXPECT_LT(ghost.transform().position().y, -1.f) << "Visitor falls through Ground";
  EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f) << "Default still lands";
}

TEST(Queries, BrokenCollisionTableLogsAndFallsBackToAllCollide) {
  // The cases are broken syntax, an unknown layer name, a gravity part that is no number, one that
  // is too large, one beyond the range of a double, and two layer numbers that wrap when narrowed:
  // 4294967299 is 2^32 + 3 and would turn into 3, 18446744073709551615 would turn into -1.
  for (const char* text : {"{not json", R"({"ignore": [["Nowhere", 3]]})", R"({"gravity": [0, "down", 0]})",
                           R"({"gravity": [0, -1e6, 0]})", R"({"gravity": [0, -1e400, 0]})",
                           R"({"ignore": [[4294967299, 3]]})", R"({"ignore": [[18446744073709551615, 3]]})"}) {
    const TestDir dir("gw_phys_");
    SCOPED_TRACE(text);
    eng::Runtime rt;
    rt.setContentDir(contentWith(dir, text));
    // Capture starts before the runtime's first request for the table, so that messages from
    // loading it are caught.
    eng::log().startCapture();
    eng::CollisionTable& table = world(rt).collisionTable();
    eng::log().stopCapture();
    EXPECT_TRUE(eng::log().contains("physics.json")) << "the log names the file";
    EXPECT_NE(table.error().find("physics.json"), std::string::npos) << "the refusal is kept for the scene";
    // Layer 3 is the one the bad pairs mention, so a pair applied in part or after wrapping would
    // show up here as a missing bit.
    EXPECT_EQ(table.mask(3), eng::kAllLayers);
    EXPECT_FLOAT_EQ(table.gravity().y, -9.81f);
  }
}
