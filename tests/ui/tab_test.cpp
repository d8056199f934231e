// The symptom tablet: its grid by day kind and day, its information area, its header texts.
#include <string>
#include <vector>

#include "interface_fixture.h"

namespace uitest {
namespace {

std::vector<std::string> gridIds(gw::TAB& tab) {
  std::vector<std::string> ids;
  for (const auto& icon : tab.icons()) ids.push_back(tab.symptom.at(icon->getComponent<gw::SymptomBlock>()->num).id);
  return ids;
}

struct GridCase {
  int day;
  std::vector<std::string> ids;  // the grid in order, from the table's first days by hand
};

class TabletGrid : public InterfaceTest, public ::testing::WithParamInterface<GridCase> {};

TEST_P(TabletGrid, HoldsTheUnlockedEntriesOfTheDayKindUpToTheDay) {
  start(GetParam().day);
  // An entry that is never unlocked is never shown, even from the first day.
  gw::Symptomps locked = tab().symptom.front();
  locked.id = "Locked";
  locked.level = 1;
  locked.unlocked = false;
  tab().symptom.push_back(locked);
  untilVisitorWaits();
  tap(eng::Key::Tab);
  ASSERT_TRUE(ui->TabOpened);
  EXPECT_EQ(gridIds(tab()), GetParam().ids);
  EXPECT_EQ(tab().shownEntry(), -1);
}

INSTANTIATE_TEST_SUITE_P(Days, TabletGrid,
                         ::testing::Values(GridCase{3, {"GreenSkin", "BloodCough", "Bite", "OrganInfected"}},
                                           GridCase{4, {"Green", "Zombie", "HeadCrab"}}),
                         [](const auto& info) { return "Day" + std::to_string(info.param.day); });

using Tablet = InterfaceTest;

TEST_F(Tablet, AlwaysOpensWithNothingSelectedAndTheHeaderTexts) {
  start(11);
  untilVisitorWaits();
  tap(eng::Key::Tab);
  gw::TAB& t = tab();
  EXPECT_EQ(t.Info_Name->text(), "List of symptoms");
  EXPECT_EQ(t.Info_Description->text(), "If you see these symptoms, send the survivor to elimination");
  // Choosing an icon names and describes it.
  eng::Entity& icon = *t.icons().at(1);
  click(icon);
  const int num = icon.getComponent<gw::SymptomBlock>()->num;
  EXPECT_EQ(t.shownEntry(), num);
  EXPECT_EQ(t.Info_Name->text(), t.symptom[num].name);
  EXPECT_EQ(t.Info_Image->sprite(), t.symptom[num].icon);
  tap(eng::Key::Tab);
  rt.input().setMousePosition({0, 0});  // off the grid: a pointer resting on an icon would show it
  tap(eng::Key::Tab);
  ASSERT_TRUE(ui->TabOpened);
  EXPECT_EQ(eng::EventSystem::current(rt)->selected(), nullptr);
  EXPECT_EQ(t.shownEntry(), -1);
  EXPECT_EQ(t.Info_Image->sprite(), t.nullsprite);
}

TEST_F(Tablet, HoverInformationAndSoundAreForDesktopOnly) {
  start(11);
  untilVisitorWaits();
  tap(eng::Key::Tab);
  gw::TAB& t = tab();
  t.HighlightButton(2);
  EXPECT_EQ(t.shownEntry(), 2);
  t.NullInfo();
  t.mobile = true;
  t.HighlightButton(2);
  EXPECT_EQ(t.shownEntry(), -1);
  // Selecting shows the entry on phones too.
  click(*t.icons().at(0));
  EXPECT_EQ(t.shownEntry(), t.icons().at(0)->getComponent<gw::SymptomBlock>()->num);
}

// Where a player expects it on desktop: the entry under the pointer for as long as the pointer rests
// on it, the chosen one when the pointer moves off the grid.
TEST_F(Tablet, TheHoveredEntryStaysWhileThePointerRestsOnItThenTheChosenOne) {
  start(11);
  untilVisitorWaits();
  tap(eng::Key::Tab);
  gw::TAB& t = tab();
  eng::Entity& chosen = *t.icons().at(0);
  eng::Entity& hovered = *t.icons().at(2);
  const auto numOf = [](eng::Entity& icon) { return icon.getComponent<gw::SymptomBlock>()->num; };
  click(chosen);
  ASSERT_EQ(t.shownEntry(), numOf(chosen));
  auto* rect = hovered.getComponent<eng::RectTransform>();
  rt.input().setMousePosition(rect->canvas()->canvasToScreen(rect->canvasRect().center()));
  frames(90);
  EXPECT_EQ(t.shownEntry(), numOf(hovered));
  EXPECT_EQ(t.Info_Name->text(), t.symptom[numOf(hovered)].name);
  rt.input().setMousePosition({0, 0});
  frames(2);
  EXPECT_EQ(t.shownEntry(), numOf(chosen));
  EXPECT_EQ(t.Info_Name->text(), t.symptom[numOf(chosen)].name);
}

TEST_F(Tablet, RussianNamesAndHeaders) {
  start(4, "ru");
  untilVisitorWaits();
  tap(eng::Key::Tab);
  gw::TAB& t = tab();
  EXPECT_EQ(t.Info_Name->text(), "Список запрещенных объектов.");
  EXPECT_EQ(t.Info_Description->text(),
            "Выше указаны объекты, при обнаружении которых нужно отправить транспорт на ликвидацию.");
  const int num = t.icons().at(0)->getComponent<gw::SymptomBlock>()->num;
  EXPECT_EQ(t.symptom[num].name, t.symptom[num].name_rus);
}

TEST_F(Tablet, TheScreenShowsTheVisitorCamerasPicture) {
  start(11);
  untilVisitorWaits();
  tap(eng::Key::Tab);
  gw::TAB& t = tab();
  ASSERT_TRUE(t.Texture_CameraPlayer);
  EXPECT_EQ(t.Tv->texture().object.get(), t.Texture_CameraPlayer.get());
  EXPECT_EQ(ui->CurrentSurvivorCamera->getComponent<eng::Camera>()->targetTexture, t.Texture_CameraPlayer);
}

}  // namespace
}  // namespace uitest
