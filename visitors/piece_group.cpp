/*
 * Applies one on/off state to each piece that still exists.
 */
#include "visitors/piece_group.h"

namespace gw {

void PieceGroup::showPieces(bool on) {
  for (auto& piece : pieces)
    if (piece) piece->setEnabled(on);
}

}  // namespace gw
