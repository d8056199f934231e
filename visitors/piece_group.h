// PieceGroup: renderers that ride on different joints but show and hide as one (the skeleton, the
// organ set). Switching the component or its entity off hides every piece.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/render/mesh_renderer.h"

namespace gw {

class PieceGroup : public eng::Component {
 public:
  std::vector<eng::Ref<eng::MeshRenderer>> pieces;  // the drawn parts, each on the joint it follows

  // Switches the pieces on or off directly (for set-up, before the group is ever enabled).
  void showPieces(bool on);

  void onEnable() override { showPieces(true); }
  void onDisable() override { showPieces(false); }
};

}  // namespace gw
