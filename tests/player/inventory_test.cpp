// The tool inventory on a small scene: today's tools by day kind, first day and unlock flag, the tool
// display's icons and labels, switching by wheel, keys and icon taps, and what blocks switching.
#include <memory>
#include <string>

#include "checkpoint/manager.h"
#include "engine/ui/ui.h"
#include "fixture.h"
#include "player/weapon_hud.h"
#include "player/weapon_tool.h"

namespace playertest {
namespace {

using eng::Key;
using Kind = gw::ManagerGameType;

// A tool component that counts the calls it gets.
class FakeTool : public eng::Component, public gw::WeaponTool {
 public:
  // Inside this class Kind means the one inherited from WeaponTool, which hides the
  // ManagerGameType alias above. That is why the tests pass gw::WeaponTool::Kind values here.
  explicit FakeTool(Kind k) : kind_(k) {}
  Kind toolKind() const override { return kind_; }
  void DisableWeapon() override { ++disables; }
  void EnableWeapon() override { ++enables; }
  int disables = 0, enables = 0;

 private:
  Kind kind_;
};

// Stands in for the game interface: only the tablet flag.
class FakeUi : public gw::UIManagerLink {};

// One row of the inventory's list: type is the kind of day the tool belongs to and level the first
// day it is offered. An id may appear in several rows, such as one for each kind of day.
struct ToolSpec {
  const char* id;
  Kind type;
  int level;
  bool unlocked;
};

class InventoryTest : public RuntimeFixture {
 protected:
  gw::Manager* manager = nullptr;
  FakeUi* ui = nullptr;
  gw::Inventory* inv = nullptr;
  gw::WeaponHud* hud = nullptr;
  eng::AudioSource* sound = nullptr;
  eng::Entity* canvas = nullptr;
  std::map<std::string, eng::Entity*> tools, icons;

  // Builds the inventory for day with the given tools (not yet started).
  void build(int day, const std::vector<ToolSpec>& specs) {
    eng::Entity& me = rt.createEntity("Manager");
    manager = &me.addComponent<gw::Manager>();
    manager->setEnabled(false);  // only its day fields are read here
    manager->DayNum = day;
    // Odd days are Human and even days Vehicle, so build(5, ...) tests the human tools. Tests pick
    // their day number with this in mind.
    manager->gameType = day % 2 == 1 ? Kind::Human : Kind::Vehicle;
    ui = &me.addComponent<FakeUi>();
    canvas = &rt.createEntity("Canvas");
    canvas->addComponent<eng::Canvas>();
    eng::Entity& display = eng::uiElement(rt, "WeaponHud", *canvas).entity();
    hud = &display.addComponent<gw::WeaponHud>();
    eng::Entity& player = rt.createEntity("Player");
    inv = &player.addComponent<gw::Inventory>();
    inv->hud = hud;
    inv->uimanager = ui;
    inv->manager = manager;
    sound = &player.addComponent<eng::AudioSource>();
    inv->aus = sound;
    inv->Clips = {rt.system<eng::AudioSystem>().clip("ui_click")};
    for (const ToolSpec& s : specs) {
      // Rows with the same id share one tool entity and one icon but still get their own list
      // entries, as the Scanner does with a human and a vehicle row.
      if (!tools.count(s.id)) addTool(s.id, display);
      gw::Inventory::WeaponList w;
      w.id = s.id;
      w.type = s.type;
      w.level = s.level;
      w.unlocked = s.unlocked;
      w.Weapon = tools[s.id];
      w.CanvasIcon = icons[s.id];
      inv->weaponlist.push_back(w);
    }
  }
  void addTool(const std::string& id, eng::Entity& display) {
    eng::Entity& tool = rt.createEntity(id);
    tool.addComponent<gw::SetIndexWeapon>();
    // Tool and icon both start inactive, so one that is active later was switched on by the
    // inventory or its display.
    tool.setActive(false);
    tools[id] = &tool;
    eng::Entity& icon = eng::uiElement(rt, "Icon_" + id, display).entity();
    auto& a = icon.addComponent<eng::Animator>();
    a.addState("Idle", 1, true);
    icon.addComponent<gw::SwithUI>().inv = inv;
    eng::Entity* at = &icon;
    // Each pass goes one level deeper, giving Content/HUD_WeaponWheelItem_Consumable/Consumable
    // with the Label below it. The number test looks the label up by this same path, so the names
    // must match.
    for (const char* part : {"Content", "HUD_WeaponWheelItem_Consumable", "Consumable"})
      at = &eng::uiElement(rt, part, *at).entity();
    eng::uiElement(rt, "Label", *at).entity().addComponent<eng::Label>();
    icon.setActive(false);
    icons[id] = &icon;
  }
  // Today's tools are chosen in this first frame. Anything a tool must already carry by then, such
  // as a FakeTool, has to be added between build() and start().
  void start() { rt.frame(kFrame); }

  std::vector<std::string> todays() const {
    std::vector<std::string> out;
    for (const auto& w : inv->weapons) out.push_back(w->name());
    return out;
  }
  // Joins all active tools with a plus sign, so two tools out at once give "Scanner+Med" and fail
  // a comparison with either name. With none out the result is empty.
  std::string held() const {
    std::string out;
    for (const auto& w : inv->weapons)
      if (w->activeSelf()) out += (out.empty() ? "" : "+") + w->name();
    return out;
  }
  // Whether the selection sound started during the next seconds of play.
  bool soundWithin(float seconds) {
    bool heard = false;
    for (float t = 0; t < seconds; t += kFrame) {
      // Stopping the source before each frame means that isPlaying afterwards reports a sound
      // started in that very frame, not the tail of an earlier one. The loop does not stop early,
      // so callers can count on the whole time having passed.
      sound->stop();
      rt.frame(kFrame);
      heard = heard || sound->isPlaying();
    }
    return heard;
  }
  void scroll(float clicks) {
    rt.input().scroll(clicks);
    rt.frame(kFrame);
  }
  void tapKey(Key k) {
    rt.input().pressKey(k);
    rt.frame(kFrame);
    // The release comes after the frame that saw the press, and no frame follows it here. Run at
    // least one before tapping the same key again.
    rt.input().releaseKey(k);
  }
  eng::Animator& iconAnim(const std::string& id) { return *icons[id]->getComponent<eng::Animator>(); }
};

// All three are offered from day 1, so on that day Scanner, Xray and Med have the indexes 0, 1 and
// 2 that the tests below count on.
const std::vector<ToolSpec> kThreeHuman = {
    {"Scanner", Kind::Human, 1, true}, {"Xray", Kind::Human, 1, true}, {"Med", Kind::Human, 1, true}};

TEST_F(InventoryTest, OffersTheToolsOfTheDayKindFromTheirFirstDayWhenUnlocked) {
  // Day 5 is a human day. Scanner passes by its human row (1 <= 5) and Xray on its very first day
  // (5 <= 5). Med comes too late (7 > 5), Crowbar is locked, and Hammer and the second Scanner row
  // belong to vehicle days.
  build(5, {{"Scanner", Kind::Human, 1, true},
            {"Scanner", Kind::Vehicle, 2, true},
            {"Xray", Kind::Human, 5, true},
            {"Med", Kind::Human, 7, true},
            {"Crowbar", Kind::Human, 1, false},
            {"Hammer", Kind::Vehicle, 4, true}});
  start();
  EXPECT_EQ(todays(), (std::vector<std::string>{"Scanner", "Xray"}));
  EXPECT_EQ(held(), "Scanner");
  ASSERT_EQ(hud->AllWeapons.size(), 2u);
  EXPECT_EQ(hud->AllWeapons[1].get(), icons["Xray"]);
  // The icons of today's tools are shown in display order and numbered from 1.
  for (const char* id : {"Scanner", "Xray"}) EXPECT_TRUE(icons[id]->activeSelf()) << id;
  for (const char* id : {"Med", "Crowbar", "Hammer"}) EXPECT_FALSE(icons[id]->activeSelf()) << id;
  EXPECT_EQ(icons["Xray"]->siblingIndex(), 1);
  const char* path = "Content/HUD_WeaponWheelItem_Consumable/Consumable/Label";
  EXPECT_EQ(icons["Scanner"]->find(path)->getComponent<eng::Label>()->text(), "1");
  EXPECT_EQ(icons["Xray"]->find(path)->getComponent<eng::Label>()->text(), "2");
  // Indexes count from 0 while the labels count from 1, so Xray is 1 here and "2" on its icon. A
  // tool not offered today gives -1.
  EXPECT_EQ(inv->displayIndex(*tools["Xray"]), 1);
  EXPECT_EQ(inv->displayIndex(*tools["Med"]), -1);
}

TEST_F(InventoryTest, WithNoToolTodaySelectsNothingAndIgnoresInput) {
  build(3, {{"Hammer", Kind::Vehicle, 2, true}, {"Xray", Kind::Human, 5, true}});
  // Stands in for start(): its first frame starts the inventory, and the selection sound that
  // could come with a first tool must stay out.
  EXPECT_FALSE(soundWithin(0.5f));
  EXPECT_TRUE(inv->weapons.empty());
  scroll(1);
  tapKey(Key::Num1);
  inv->SwitchWeapon(1);
  inv->DisableWeapons();
  EXPECT_FALSE(soundWithin(1));
  EXPECT_FALSE(inv->isSwitching);
  EXPECT_FALSE(inv->weapondisable);
  EXPECT_EQ(inv->heldWeapon(), nullptr);
  for (auto& [id, tool] : tools) EXPECT_FALSE(tool->activeSelf()) << id;
}

TEST_F(InventoryTest, WheelWrapsAtBothEndsAfterTheDelay) {
  build(1, kThreeHuman);
  start();
  // From index 0 one step back wraps to 2, Med. The switch is due between 0.4 and 0.55 s later, so
  // the 0.6 s waits below are enough for one switch each.
  scroll(-1);
  EXPECT_TRUE(inv->isSwitching);
  run(0.4f);
  EXPECT_EQ(held(), "Scanner");  // the old tool stays out during the delay
  run(0.15f);
  EXPECT_EQ(held(), "Med");
  EXPECT_FALSE(inv->isSwitching);
  scroll(1);
  run(0.6f);
  EXPECT_EQ(held(), "Scanner");
  scroll(1);
  run(0.6f);
  EXPECT_EQ(held(), "Xray");
}

TEST_F(InventoryTest, NumberKeySelectsItsToolAndTheHeldOneAgainWithTheSound) {
  build(1, kThreeHuman);
  start();
  tapKey(Key::Num3);
  EXPECT_TRUE(soundWithin(0.6f));
  EXPECT_EQ(held(), "Med");
  // Med is already in hand, yet the key still runs a full switch with its delay and sound. An icon
  // tap on the held tool, by contrast, does nothing.
  tapKey(Key::Num3);
  EXPECT_TRUE(inv->isSwitching);
  EXPECT_TRUE(soundWithin(0.6f));
  EXPECT_EQ(held(), "Med");
  tapKey(Key::Num4);  // there is no fourth tool
  EXPECT_FALSE(inv->isSwitching);
}

// The name is both the suffix of the generated test's name, so it may hold only letters, digits
// and underscores, and the key by which the test picks its expected tool.
struct BlockCase {
  const char* name;
  std::function<void(gw::Inventory&, FakeUi&)> block;
};

class InventoryBlockTest : public InventoryTest, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(InventoryBlockTest, WheelAndKeysAreIgnored) {
  build(1, kThreeHuman);
  start();
  GetParam().block(*inv, *ui);
  scroll(1);
  tapKey(Key::Num3);
  run(0.7f);
  // SwitchWeapon(1) itself still completes, so Xray is right for that case; had the later key
  // counted, Med would be out. The std::string makes this a comparison of text, not of pointers.
  EXPECT_EQ(held(), GetParam().name == std::string("PendingSwitch") ? "Xray" : "Scanner");
}

INSTANTIATE_TEST_SUITE_P(
    While, InventoryBlockTest,
    ::testing::Values(BlockCase{"Shooting", [](gw::Inventory& i, FakeUi&) { i.Shooting = true; }},
                      BlockCase{"TabletOpen", [](gw::Inventory&, FakeUi& u) { u.TabOpened = true; }},
                      BlockCase{"Disabled", [](gw::Inventory& i, FakeUi&) { i.DisableWeapons(); }},
                      // A switch to the second tool is pending: the wheel and the key in its delay are lost.
                      BlockCase{"PendingSwitch", [](gw::Inventory& i, FakeUi&) { i.SwitchWeapon(1); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InventoryTest, IconTapSelectsAtOnceAndLeavesSwitchingOff) {
  build(1, kThreeHuman);
  start();
  auto* swith = icons["Med"]->getComponent<gw::SwithUI>();
  EXPECT_EQ(swith->index, 2);
  swith->SwithWeapon();
  EXPECT_EQ(held(), "Med");
  EXPECT_TRUE(inv->weapondisable);
  scroll(1);
  run(0.6f);
  EXPECT_EQ(held(), "Med");
  inv->EnableWeapons();
  // Switching works again and continues from the tapped tool: one step on from Med, index 2, wraps
  // to Scanner. Had the tap not moved the selection, this step from index 0 would give Xray.
  scroll(1);
  run(0.6f);
  EXPECT_EQ(held(), "Scanner");
}

TEST_F(InventoryTest, IconTapOnTheHeldToolOrWhileSlowedDoesNothing) {
  build(1, kThreeHuman);
  start();
  icons["Scanner"]->getComponent<gw::SwithUI>()->SwithWeapon();
  EXPECT_FALSE(inv->weapondisable);
  EXPECT_FALSE(soundWithin(0.1f));
  // Time is slowed but not stopped, and the tap must still be refused. Icon taps act without a
  // frame, so the held tool can be checked straight away.
  rt.time().setTimeScale(0.001f);
  icons["Xray"]->getComponent<gw::SwithUI>()->SwithWeapon();
  EXPECT_EQ(held(), "Scanner");
}

TEST_F(InventoryTest, DisplayDisablesEveryIconButTheChosenOne) {
  build(1, kThreeHuman);
  start();
  // No frame runs between this call and the checks, so the triggers are read just as ChooseWeapon
  // left them, before an animator update could use them up.
  hud->ChooseWeapon(1);
  EXPECT_TRUE(iconAnim("Xray").isTriggerSet("Pressed"));
  for (const char* id : {"Scanner", "Med"}) {
    EXPECT_TRUE(iconAnim(id).isTriggerSet("Disabled")) << id;
    EXPECT_FALSE(iconAnim(id).isTriggerSet("Pressed")) << id;
  }
}

TEST_F(InventoryTest, SetIndexWeaponReachesOnlyTheFlaggedToolComponents) {
  build(1, kThreeHuman);
  auto& scanner = tools["Scanner"]->addComponent<FakeTool>(gw::WeaponTool::Kind::Scaner);
  auto& stray = tools["Scanner"]->addComponent<FakeTool>(gw::WeaponTool::Kind::Crowbar);
  // With three tools the indexes run from 0 to 2, so 7 can only survive if nobody writes to this
  // component. It shares the Scanner's entity, but its kind is not flagged in SetIndexWeapon.
  stray.WeaponIndex = 7;
  tools["Scanner"]->getComponent<gw::SetIndexWeapon>()->Scaner = true;
  auto& xray = tools["Xray"]->addComponent<FakeTool>(gw::WeaponTool::Kind::Xray);
  tools["Xray"]->getComponent<gw::SetIndexWeapon>()->Xray = true;
  start();
  EXPECT_EQ(scanner.WeaponIndex, 0);
  EXPECT_EQ(xray.WeaponIndex, 1);
  EXPECT_EQ(stray.WeaponIndex, 7);
  // Scanner is in hand, so its flagged component gets exactly one call of each sort. The stray on
  // the same entity and the X-ray, which is put away, get no DisableWeapon call.
  inv->DisableWeapons();
  inv->EnableWeapons();
  EXPECT_EQ(scanner.disables, 1);
  EXPECT_EQ(scanner.enables, 1);
  EXPECT_EQ(stray.disables, 0);
  EXPECT_EQ(xray.disables, 0);  // only the held tool hears it
}

}  // namespace
}  // namespace playertest
