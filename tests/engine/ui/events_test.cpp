/*
 * Covers which entity a point hits and which events the pointer, touch and selection then send.
 * The hit tests query the UI directly with raycast(), while the event tests inject input and
 * compare a log of "name:event" strings. Recorder components on several entities append to the
 * same log, so comparing the whole log checks both the recipients and the order of delivery. Tests
 * clear the log between phases where only the later events matter.
 */
#include <gtest/gtest.h>

#include "tests/engine/ui/ui_fixture.h"

namespace eng::test {
namespace {

using Log = std::vector<std::string>;

class HitTest : public UiFixture {};

TEST_F(HitTest, TopmostSiblingWinsAndSiblingOrderDecides) {
  // A covers 100 to 300 and B covers 200 to 400 on both axes, so (250, 250) lies in both while
  // (150, 150) and (350, 350) lie in one each.
  RectTransform& a = box("A", root(), {100, 100}, {200, 200});
  RectTransform& b = box("B", root(), {200, 200}, {200, 200});
  EXPECT_EQ(ui().raycast({250, 250}).entity, &b.entity());  // overlap: the later sibling is on top
  EXPECT_EQ(ui().raycast({150, 150}).entity, &a.entity());
  EXPECT_EQ(ui().raycast({350, 350}).entity, &b.entity());
  EXPECT_EQ(ui().raycast({50, 50}).entity, nullptr);
  // Index 0 puts B first among its siblings, and so beneath A. The same point now hits A although
  // nothing has moved.
  b.entity().setSiblingIndex(0);
  EXPECT_EQ(ui().raycast({250, 250}).entity, &a.entity());
  // A child draws over its parent, so it takes the hit inside the parent.
  RectTransform& child = box("Child", a.entity(), {100, 100}, {50, 50});
  // The child spans (200, 200) to (250, 250) on the canvas, because its position counts from A's
  // corner. B also covers this point but is now below A's whole subtree.
  EXPECT_EQ(ui().raycast({220, 220}).entity, &child.entity());
}

TEST_F(HitTest, PassThroughGraphicsGroupsMasksAndInactiveEntities) {
  RectTransform& below = box("Below", root(), {0, 0}, {400, 400});
  RectTransform& over = box("Over", root(), {0, 0}, {400, 400});
  RectTransform& overChild = box("OverChild", over.entity(), {0, 0}, {100, 100});
  const Vec2 p{50, 50};
  EXPECT_EQ(ui().raycast(p).entity, &overChild.entity());

  auto& group = over.entity().addComponent<CanvasGroup>();
  group.setBlocksRaycasts(false);  // the whole subtree lets hits through
  EXPECT_EQ(ui().raycast(p).entity, &below.entity());
  group.setBlocksRaycasts(true);
  group.setAlpha(0);  // an invisible group still blocks
  EXPECT_EQ(ui().raycast(p).entity, &overChild.entity());

  // The flag affects this graphic alone, unlike the group's setting: the hit falls to its parent,
  // not through to Below.
  overChild.entity().getComponent<Image>()->setRaycastTarget(false);
  EXPECT_EQ(ui().raycast(p).entity, &over.entity());
  over.entity().setActive(false);
  EXPECT_EQ(ui().raycast(p).entity, &below.entity());

  // A mask hides the part of a child that sticks out of it from hits.
  RectTransform& masked = box("Masked", root(), {500, 500}, {100, 100});
  masked.entity().addComponent<RectMask>();
  // Wide reaches to x = 800 but its mask ends at x = 600, so the point at x = 700 is inside the
  // rectangle and still hits nothing.
  RectTransform& wide = box("Wide", masked.entity(), {0, 0}, {300, 100});
  EXPECT_EQ(ui().raycast({550, 550}).entity, &wide.entity());
  EXPECT_EQ(ui().raycast({700, 550}).entity, nullptr);
}

TEST_F(HitTest, HigherCanvasSortOrderIsTestedFirst) {
  Entity& second = rt.createEntity("Overlay");
  second.addComponent<Canvas>().setSortOrder(5);
  RectTransform& top = box("Top", second, {0, 0}, {100, 100});
  // Created after the overlay's box, so creation order would favour it; the overlay's sort order
  // of 5 must outweigh that.
  box("Low", root(), {0, 0}, {100, 100});
  EXPECT_EQ(ui().raycast({50, 50}).entity, &top.entity());
  EXPECT_EQ(ui().raycast({50, 50}).canvas, second.getComponent<Canvas>());
}

// Gives each event test a fresh log that its recorders share, which keeps events from different
// entities in one sequence.
class PointerEvents : public UiFixture {
 protected:
  Log log;
};

TEST_F(PointerEvents, ClickSendsEnterDownUpClickToTheEntityAndEnterExitToAncestors) {
  RectTransform& panel = box("Panel", root(), {0, 0}, {600, 600});
  panel.entity().addComponent<Recorder>(log, "panel");
  RectTransform& button = box("Button", panel.entity(), {100, 100}, {200, 100});
  button.entity().addComponent<Recorder>(log, "button");
  RectTransform& other = box("Other", panel.entity(), {400, 400}, {100, 100});
  other.entity().addComponent<Recorder>(log, "other");

  clickAt({150, 150});
  // Enter goes to the hit entity first and then up to its ancestors. Down, up and click stop at
  // the button: the panel has a recorder too and logs none of them.
  EXPECT_EQ(log, (Log{"button:enter", "panel:enter", "button:down", "button:up", "button:click"}));
  log.clear();
  moveTo({450, 450});  // moving within the panel: the panel sees no exit
  EXPECT_EQ(log, (Log{"button:exit", "other:enter"}));
  log.clear();
  // Outside the panel as well, so the exits run from the inside out, child before parent.
  moveTo({1000, 1000});
  EXPECT_EQ(log, (Log{"other:exit", "panel:exit"}));
}

TEST_F(PointerEvents, ReleaseAwayFromThePressGivesUpButNoClick) {
  box("A", root(), {0, 0}, {100, 100}).entity().addComponent<Recorder>(log, "a");
  box("B", root(), {200, 0}, {100, 100}).entity().addComponent<Recorder>(log, "b");
  moveTo({50, 50});
  press();
  // Sets the position without running a frame, so the move and the release reach the event system
  // together. Hover switches to B first, yet the up event still goes to A, which took the press.
  rt.input().setMousePosition({250, 50});
  release();
  EXPECT_EQ(log, (Log{"a:enter", "a:down", "a:exit", "b:enter", "a:up"}));
}

TEST_F(PointerEvents, DragOrderOnOneEntityKeepsTheClick) {
  box("Handle", root(), {0, 0}, {500, 100}).entity().addComponent<DragRecorder>(log, "h");
  // Four steps produce four drag events. The pointer stays over the entity that was pressed, so
  // the click survives and comes between up and end.
  dragFromTo({20, 50}, {220, 50}, 4);
  EXPECT_EQ(log,
            (Log{"h:enter", "h:down", "h:begin", "h:drag", "h:drag", "h:drag", "h:drag", "h:up", "h:click", "h:end"}));
}

TEST_F(PointerEvents, DragTakenByAParentCancelsThePressOfTheChild) {
  RectTransform& list = box("List", root(), {0, 0}, {500, 500});
  list.entity().addComponent<DragRecorder>(log, "list");
  // The item uses a plain Recorder, which takes no drags, so the drag looks upward and finds the
  // list.
  box("Item", list.entity(), {0, 0}, {500, 100}).entity().addComponent<Recorder>(log, "item");
  moveTo({50, 50});
  press();
  moveTo({50, 55});  // under the drag threshold: still a press
  // Now 40 units from the press, enough to start the drag. The item gets its up event before the
  // list's begin, and the later release sends it neither a second up nor a click.
  moveTo({50, 90});
  release();
  EXPECT_EQ(log, (Log{"item:enter", "list:enter", "item:down", "item:up", "list:begin", "list:drag", "list:end"}));
}

TEST_F(PointerEvents, SelectionFollowsPressesAndCanBeSetAndCleared) {
  RectTransform& a = box("A", root(), {0, 0}, {100, 100});
  a.entity().addComponent<Button>();
  a.entity().addComponent<Recorder>(log, "a");
  RectTransform& b = box("B", root(), {200, 0}, {100, 100});
  b.entity().addComponent<Button>();
  b.entity().addComponent<Recorder>(log, "b");
  box("Plain", root(), {400, 0}, {100, 100});
  frame();

  clickAt({50, 50});
  EXPECT_EQ(events->selected(), &a.entity());
  EXPECT_EQ(a.entity().getComponent<Button>()->state(), SelectionState::Selected);
  clickAt({250, 50});
  EXPECT_EQ(events->selected(), &b.entity());
  clickAt({450, 50});  // pressing something not selectable clears the selection
  EXPECT_EQ(events->selected(), nullptr);
  // Each change of selection is reported once: A is deselected when B is pressed, and B when the
  // plain box is.
  EXPECT_EQ(std::count(log.begin(), log.end(), "a:select"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "a:deselect"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "b:deselect"), 1);

  log.clear();
  events->setSelected(&a.entity());
  events->setSelected(&a.entity());  // no repeat
  events->clearSelection();
  EXPECT_EQ(log, (Log{"a:select", "a:deselect"}));
  events->setSelected(&b.entity());
  // The event system must let go of a destroyed entity by itself; the frame gives the destruction
  // time to take effect before the check.
  b.entity().destroy();
  frame();
  EXPECT_EQ(events->selected(), nullptr);
}

TEST_F(PointerEvents, LockedCursorPointsAtNoUi) {
  box("A", root(), {0, 0}, {100, 100}).entity().addComponent<Recorder>(log, "a");
  moveTo({50, 50});
  // Locking while the pointer hovers over A makes it leave: the log gets an exit, and the press
  // and release that follow reach nothing.
  rt.input().setCursorLocked(true);
  press();
  release();
  EXPECT_EQ(log, (Log{"a:enter", "a:exit"}));
}

TEST_F(PointerEvents, OnlyTheCurrentEventSystemDeliversAndAnotherTakesOverWhenItGoes) {
  box("A", root(), {0, 0}, {100, 100}).entity().addComponent<Recorder>(log, "a");
  // Exists from the start next to the fixture's own event system. If both delivered, the first
  // click would be logged twice.
  EventSystem& spare = rt.createEntity("Spare").addComponent<EventSystem>();
  clickAt({50, 50});
  EXPECT_EQ(std::count(log.begin(), log.end(), "a:click"), 1);
  EXPECT_EQ(EventSystem::current(rt), events);
  // Once the frame has run, the spare becomes current and the next click raises the count to 2, so
  // no input is lost in the handover.
  events->entity().destroy();
  frame();
  EXPECT_EQ(EventSystem::current(rt), &spare);
  clickAt({50, 50});
  EXPECT_EQ(std::count(log.begin(), log.end(), "a:click"), 2);
}

TEST_F(PointerEvents, TouchTapClicksAndLeaves) {
  box("A", root(), {0, 0}, {100, 100}).entity().addComponent<Recorder>(log, "a");
  rt.input().touchDown(3, {50, 50});
  frame();
  rt.input().touchUp(3, {50, 50});
  // A lifted finger leaves no pointer hovering, so an exit follows the click. A mouse released in
  // place would stay over the entity.
  frame();
  EXPECT_EQ(log, (Log{"a:enter", "a:down", "a:up", "a:click", "a:exit"}));
}

}  // namespace
}  // namespace eng::test
