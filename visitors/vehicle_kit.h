// Building blocks of the vehicle templates: wheels and fans that spin, cargo crates that break,
// infection hiding places (green slime, zombie figures, head crabs), armour plates, the driver,
// sounds, and the templates of what spills out of a crate. Internal to visitors/.
#pragma once

#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "visitors/survivor_parts.h"

namespace eng {
class ClipAnimation;
class AudioSource;
}  // namespace eng

namespace gw {

class Vehicle;

// Templates of crate contents and frogs.
inline constexpr const char* kCargoFrog = "Cargo_Frog";
const std::vector<std::string>& cargoStuffTemplates();
const std::vector<std::string>& cargoInfectedTemplates();
// Registers the contents and the frog.
void registerCargoTemplates(eng::Runtime& rt);

// The pieces of a sitting frog at at.
std::vector<Piece> frogPieces(const eng::Vec3& at);
// Pieces under parent, each named name_<i>.
void addPieces(eng::Runtime& rt, eng::Entity& parent, const std::string& name, const std::vector<Piece>& pieces);

// A wheel with its axle along local x.
eng::Entity& addWheel(eng::Runtime& rt, eng::Entity& parent, const eng::Vec3& pos, float radius, float width);
// A fan or rotor that spins about its local z axis, with blades of radius.
eng::Entity& addFan(eng::Runtime& rt, eng::Entity& parent, Vehicle& v, const eng::Vec3& pos, const eng::Vec3& euler,
                    float radius, int blades);
// A crate slot with its CrashCrate, fragments and contents, appended to the vehicle's crates.
eng::Entity& addCrate(eng::Runtime& rt, eng::Entity& parent, Vehicle& v, const eng::Vec3& pos, float size);
// Green infection slime.
eng::Entity& addGreen(eng::Runtime& rt, eng::Entity& parent, const eng::Vec3& pos);
// A zombie figure (scale 1: adult).
eng::Entity& addZombie(eng::Runtime& rt, eng::Entity& parent, const eng::Vec3& pos, float yaw, float scale);
// A head crab hidden at pos.
eng::Entity& addHeadCrab(eng::Runtime& rt, eng::Entity& parent, const eng::Vec3& pos);
// An armour plate (a door plate when door), appended to Armored.
eng::Entity& addPlate(eng::Runtime& rt, eng::Entity& parent, Vehicle& v, const eng::Vec3& pos, const eng::Vec3& size,
                      const eng::Vec3& euler, bool door);
// A person (driver or passenger) seated with the hips at pos; a driver holds the wheel at grip.
eng::Entity& addPerson(eng::Runtime& rt, eng::Entity& parent, const std::string& name, const eng::Vec3& pos, float yaw,
                       const eng::Color& shirt);
// The driver at the wheel: hands held on grip by IK, panics when the vehicle is condemned.
eng::Entity& addDriver(eng::Runtime& rt, eng::Entity& parent, Vehicle& v, const eng::Vec3& seat, const eng::Vec3& grip);
// Engine hum and tyre skid on the vehicle.
void addEngineSounds(eng::Runtime& rt, eng::Entity& root, Vehicle& v);
// A sick goat standing at pos, turned by yaw: a breathing body that "isDead" drops onto its side, a
// collider, a voice, an outline and the point "WormPoint" inside it.
eng::Entity& addSickGoat(eng::Runtime& rt, eng::Entity& parent, const eng::Vec3& pos, float yaw);
// A blade hung from a gantry of height over pos and pinned back toward +x by a rope, with a tarp
// over the zombie it guards.
struct BladeTrap {
  eng::Entity* root = nullptr;
  eng::ClipAnimation* swing = nullptr;  // the clip "Swing" on the blade's pivot
  eng::Entity* latch = nullptr;         // the rope, gone once the blade swings
  eng::Entity* tarp = nullptr;          // the cover, cut away by the blade
  eng::Entity* zombie = nullptr;
  eng::AudioSource* creak = nullptr;
  eng::AudioSource* whoosh = nullptr;
};
BladeTrap addBladeTrap(eng::Runtime& rt, eng::Entity& parent, const eng::Vec3& pos, float height);
// Frogs sitting at pos (for prepared cargos).
eng::Entity& addFrogs(eng::Runtime& rt, eng::Entity& parent, const eng::Vec3& pos, int count);

}  // namespace gw
