// The held tools' models, built from primitives: one per tool id, with the pose in which the hands
// hold it (relative to the held tools' root at the eyes) and the turn that shows it best in its icon.
// Goggles name their model "Binocular": that is the part the goggle tools raise to the eyes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace gw {

struct ToolModel {
  std::string id;
  std::string modelName = "Model";  // name of the child entity that carries the mesh
  eng::MeshPtr mesh;                // sub-mesh 0: the body; sub-mesh 1: glowing parts (lenses, lamps)
  std::vector<eng::MaterialPtr> materials;
  eng::Vec3 holdPosition{0};  // metres, relative to the held tools' root
  eng::Vec3 holdEuler{0};     // degrees
  eng::Vec3 iconEuler{-20, 35, 0};
};

// Ids of every tool that has a model, in a fixed order.
const std::vector<std::string>& toolIds();
// The model of a tool; an empty mesh when the id is unknown.
ToolModel buildToolModel(std::string_view id);

}  // namespace gw
