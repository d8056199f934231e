/*
 * Steps an index through Items on wheel movement and activates the entity at that index after
 * deactivating the rest. ChangeItemInt remembers the last index handled, so frames without a
 * change return early.
 */
#include "player/item_change.h"

#include "engine/anim/animator.h"
#include "engine/core/entity.h"
#include "engine/core/input.h"
#include "engine/core/time.h"

namespace gw {

void ItemChange::onStart() {
  ChangeItemInt = ItemIdInt;
  // The last valid index, not a count: 3 items give 2, and an empty list gives -1, which onUpdate
  // returns before using.
  MaxItems = static_cast<int>(Items.size()) - 1;
  if (!Items.empty()) startRoutine(ShowHeldNextFrame());
}

eng::Routine ItemChange::ShowHeldNextFrame() {
  co_await eng::NextFrame{};
  showOnly(ItemIdInt);
}

void ItemChange::showOnly(int index) {
  for (auto& item : Items)
    if (item) item->setActive(false);
  if (index >= 0 && index < static_cast<int>(Items.size()) && Items[static_cast<size_t>(index)])
    Items[static_cast<size_t>(index)]->setActive(true);
}

void ItemChange::onUpdate() {
  if (Items.empty()) return;
  const float wheel = input().axis("Mouse ScrollWheel");
  if (wheel > 0) ++ItemIdInt;
  if (wheel < 0) --ItemIdInt;
  // With 3 items, stepping below 0 gives 2 when looping and stays at 0 otherwise.
  if (ItemIdInt < 0) ItemIdInt = LoopItems ? MaxItems : 0;
  if (ItemIdInt > MaxItems) ItemIdInt = LoopItems ? 0 : MaxItems;
  if (ItemIdInt == ChangeItemInt) return;
  ChangeItemInt = ItemIdInt;
  if (time().time() < nextSwitchTime) return;
  showOnly(ItemIdInt);
  nextSwitchTime = static_cast<float>(time().time()) + switchDelay;
}

void ItemChange::Hide(bool hide) {
  if (ani) ani->setBool("Hide", hide);
}

}  // namespace gw
