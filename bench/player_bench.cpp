// Cost of the player and its inventory in one frame of the "Game" scene: the controller (movement
// with collide-and-slide, look, crouch and wall rays, footsteps, zoom), the hands' holder, sway, tilt
// and bobs, and the inventory's input check, while the player runs in circles on the lane.
#include <benchmark/benchmark.h>

#include "bench/game_runtime.h"
#include "engine/core/core.h"
#include "player/hands_motion.h"
#include "player/inventory.h"
#include "player/item_change.h"
#include "player/player_controller.h"
#include "scenes/game/game_scene.h"

namespace {

constexpr float kFrame = 1.f / 60.f;
const eng::Vec3 kLane{832.f, 12.05f, -1513.4f};  // open ground between the concrete blocks

void BM_PlayerFrame(benchmark::State& state) {
  bench::GameRuntime game("player", 3, 5);
  eng::Runtime& rt = game.runtime();
  for (float t = 0; t < 3; t += kFrame) rt.frame(kFrame);  // past the day title

  eng::Entity& player = *rt.findWithTag("Player");
  std::vector<eng::Component*> parts;
  for (eng::Component* c : player.getComponentsInChildren<eng::Component>()) {
    if (dynamic_cast<gw::PlayerController*>(c) || dynamic_cast<gw::ItemChange*>(c) || dynamic_cast<gw::Inventory*>(c) ||
        dynamic_cast<gw::HandsSmooth*>(c) || dynamic_cast<gw::MovementEffects*>(c) || dynamic_cast<gw::WalkBob*>(c))
      parts.push_back(c);
  }
  player.transform().setPosition(kLane);
  rt.input().pressKey(eng::Key::W);
  rt.input().pressKey(eng::Key::LeftShift);
  rt.input().moveMouse({12, 2});  // turning: the player runs in a circle, looking a little up and down
  rt.frame(kFrame);
  int64_t n = 0;
  for (auto _ : state) {
    for (eng::Component* c : parts) c->onUpdate();
    if (++n % 600 == 0) player.transform().setPosition(kLane);
  }
  state.counters["components"] = static_cast<double>(parts.size());
}
BENCHMARK(BM_PlayerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
