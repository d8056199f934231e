// The start-of-day card and the local analytics: the ad flow with a provider under test, the
// game's own card closed by a key, the settings that turn both off, and the session log.
#include <sys/stat.h>

#include <fstream>

#include "engine/core/input.h"
#include "frontend/ad_manager.h"
#include "frontend/analytics.h"
#include "frontend/local_cards.h"
#include "frontend/main_menu.h"
#include "frontend_fixture.h"

namespace {

using fronttest::FrontendTest;
using fronttest::kFrame;

// A provider whose requests and shows are counted and whose loads the test delivers.
struct FakeAds {
  // Tally shared by the fake loader and its ads, which hold references to it, so it must outlive
  // them. The loader pointer does not own: it is the newest loader made, valid only while that
  // loader's owner keeps it.
  int requests = 0, shows = 0, destroyed = 0;
  gw::InterstitialLoader* loader = nullptr;
  std::string lastUnit;
};

// Showing only counts and raises no event; a test fires dismissed or failedToShow itself to play
// the rest of the ad's life.
class FakeAd : public gw::InterstitialAd {
 public:
  explicit FakeAd(FakeAds& ads) : ads_(ads) {}
  void show() override { ++ads_.shows; }
  void destroy() override { ++ads_.destroyed; }

 private:
  FakeAds& ads_;
};

class FakeLoader : public gw::InterstitialLoader {
 public:
  explicit FakeLoader(FakeAds& ads) : ads_(ads) { ads.loader = this; }
  // Records the request and never answers. Until a test calls onLoaded, the manager sees a network
  // that is still loading.
  void request(const std::string& unit) override {
    ++ads_.requests;
    ads_.lastUnit = unit;
  }

 private:
  FakeAds& ads_;
};

class Ads : public FrontendTest {
 protected:
  void SetUp() override {
    FrontendTest::SetUp();
    // The factory is global state, so the old one is kept for TearDown. The replacement captures
    // this fixture and must not stay installed after the test ends.
    saved = gw::AdManager::loaderFactory();
    gw::AdManager::loaderFactory() = [this](eng::Component&) { return std::make_unique<FakeLoader>(ads); };
  }
  void TearDown() override {
    gw::AdManager::loaderFactory() = saved;
    gw::LocalCardLoader::showHeadless() = false;
    FrontendTest::TearDown();
  }
  // Loads a scene holding just an AdManager. The scene's name is what varies between tests, since
  // the manager attempts a show in "Game" but not in "Menu". Set the factory and preferences
  // before calling this.
  gw::AdManager& inScene(const char* scene) {
    rt.registerScene(scene, [](eng::Runtime& r) { r.createEntity("Ads").addComponent<gw::AdManager>(); });
    rt.loadSceneNow(scene);
    return *rt.findComponent<gw::AdManager>();
  }
  FakeAds ads;
  gw::LoaderFactory saved;
};

TEST_F(Ads, SlowNetworkLogsAdOneSecondIntoTheGameAndShowsNothing) {
  inScene("Game");
  EXPECT_EQ(ads.requests, 1);
  EXPECT_EQ(ads.lastUnit, gw::AdManager::kAdUnitId);
  // 0.95 s and then 1.05 s bracket the one second mark. The "AD" line records the attempt, so it
  // appears even though no ad has loaded.
  run(0.95f);
  EXPECT_EQ(eng::log().countLine("AD"), 0);
  run(0.1f);
  EXPECT_EQ(eng::log().countLine("AD"), 1);
  EXPECT_EQ(ads.shows, 0);
  run(3);
  EXPECT_EQ(eng::log().countLine("AD"), 1);  // one attempt per scene
}

TEST_F(Ads, LoadedAdShowsOnceAndAfterItClosesTheNextIsRequestedButNotShown) {
  gw::AdManager& m = inScene("Game");
  // The test keeps its own reference, so the ad's events can still be fired whatever the manager
  // does with its copy.
  auto ad = std::make_shared<FakeAd>(ads);
  ads.loader->onLoaded(ad);
  run(1.05f);
  EXPECT_EQ(ads.shows, 1);
  // No frame runs before the checks: the manager must destroy the ad, drop it and request the next
  // inside the callback.
  ad->events.dismissed();
  EXPECT_EQ(ads.destroyed, 1);
  EXPECT_FALSE(m.hasAd());
  EXPECT_EQ(ads.requests, 2);
  // The scene's single attempt is already spent, so this second ad stays loaded and shows remains
  // 1 for the five seconds.
  ads.loader->onLoaded(std::make_shared<FakeAd>(ads));
  run(5);
  EXPECT_EQ(ads.shows, 1);
}

TEST_F(Ads, FailedShowDestroysTheAdAndRequestsAnother) {
  gw::AdManager& m = inScene("Game");
  auto ad = std::make_shared<FakeAd>(ads);
  ads.loader->onLoaded(ad);
  // Fired without waiting for the show, because the clean-up must depend on the event alone and
  // not on elapsed time.
  ad->events.failedToShow();
  EXPECT_FALSE(m.hasAd());
  EXPECT_EQ(ads.destroyed, 1);
  EXPECT_EQ(ads.requests, 2);
}

TEST_F(Ads, OtherScenesOnlyLoad) {
  inScene("Menu");
  ads.loader->onLoaded(std::make_shared<FakeAd>(ads));
  run(3);
  EXPECT_EQ(eng::log().countLine("AD"), 0);
  EXPECT_EQ(ads.shows, 0);
}

TEST_F(Ads, TheGamesOwnCardShowsATipAndClosesOnAKey) {
  // Puts the real loader back in place of the fake before the scene creates its manager. The
  // headless flag lets the card appear in a test run; TearDown clears it for later tests.
  gw::AdManager::loaderFactory() = saved;
  gw::LocalCardLoader::showHeadless() = true;
  rt.prefs().setString("Lang", "ru");
  gw::AdManager& m = inScene("Game");
  EXPECT_TRUE(m.hasAd());  // ready at once
  run(1.1f);
  eng::Entity* card = rt.find("AdCard");
  ASSERT_NE(card, nullptr);
  bool russianTip = false;
  for (eng::Label* l : card->getComponentsInChildren<eng::Label>())
    if (l->text() == "СОВЕТ ПО ДОСМОТРУ") russianTip = true;
  EXPECT_TRUE(russianTip);
  run(0.5f);
  ASSERT_NE(rt.find("AdCard"), nullptr);  // stays until the player closes it
  // The key is held for one whole frame and released in the next, so the press is seen by a frame
  // update.
  rt.input().pressKey(eng::Key::Space);
  rt.frame(kFrame);
  rt.input().releaseKey(eng::Key::Space);
  rt.frame(kFrame);
  EXPECT_EQ(rt.find("AdCard"), nullptr);
  EXPECT_TRUE(m.hasAd());  // the next card is loaded at once, for the next day
}

TEST_F(Ads, CardsTurnedOffInTheSettingsNeverLoad) {
  gw::AdManager::loaderFactory() = saved;
  gw::LocalCardLoader::showHeadless() = true;
  // The loader and headless flag match the test above, where a card does appear, so this
  // preference is what must prevent it. Two seconds is well past the show attempt.
  rt.prefs().setInt("AdCards", 0);
  gw::AdManager& m = inScene("Game");
  run(2);
  EXPECT_FALSE(m.hasAd());
  EXPECT_EQ(rt.find("AdCard"), nullptr);
}

class LocalAnalytics : public FrontendTest {
 protected:
  std::string events() { return fronttest::readFile(dir / gw::Analytics::kFileName); }
  void menuScene() {
    rt.registerScene("Menu", [](eng::Runtime& r) { r.createEntity("Menu").addComponent<gw::MainMenu>(); });
    // An empty "Game" keeps gameplay from writing preferences or events that would upset the line
    // count.
    rt.registerScene("Game", [](eng::Runtime& r) { r.createEntity("Nothing"); });
    rt.loadSceneNow("Menu");
  }
};

TEST_F(LocalAnalytics, MenuStartsCollectionOnALaterFrameAndSceneLoadsAndDayEndsFollow) {
  menuScene();
  rt.frame(kFrame);  // the menu's first frame starts the service
  EXPECT_FALSE(rt.system<gw::Analytics>().collecting());
  rt.frame(kFrame);
  EXPECT_TRUE(rt.system<gw::Analytics>().collecting());
  rt.loadScene("Game");
  rt.frame(kFrame);
  // A day end is logged when a load finds the day number changed, so this must come before
  // loadScene. The first load left the day alone and wrote only scene_load; this one writes
  // scene_load and day_end.
  rt.prefs().setInt("DayNum", 2);
  rt.loadScene("Game");
  rt.frame(kFrame);
  const std::string log = events();
  EXPECT_NE(log.find("\"event\":\"session_start\""), std::string::npos) << log;
  EXPECT_NE(log.find("\"event\":\"scene_load\""), std::string::npos);
  EXPECT_NE(log.find("\"scene\":\"Game\""), std::string::npos);
  EXPECT_NE(log.find("\"event\":\"day_end\",\"time\""), std::string::npos);
  EXPECT_NE(log.find("\"next_day\":2"), std::string::npos);
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 4);  // start, two loads, one day end
}

TEST_F(LocalAnalytics, TurnedOffWritesNothing) {
  // Set before the menu starts the service. The file must not even be created, which is stricter
  // than being empty.
  rt.prefs().setInt("Analytics", 0);
  menuScene();
  run(1);
  rt.loadScene("Game");
  rt.frame(kFrame);
  EXPECT_FALSE(rt.system<gw::Analytics>().collecting());
  EXPECT_FALSE(fronttest::fs::exists(dir / gw::Analytics::kFileName));
}

// Long play never grows the file without bound (it keeps its newest whole lines), and a pipe in
// its place is left alone rather than hanging the game.
TEST_F(LocalAnalytics, TheFileStaysBoundedAndOnlyARegularFileIsWritten) {
  const auto file = dir / gw::Analytics::kFileName;
  {
    // Fills the file past its limit with numbered lines. The inner scope closes the stream, so
    // everything is on disk before the service opens the file.
    std::ofstream old(file);
    for (size_t n = 0, bytes = 0; bytes < gw::Analytics::kMaxBytes + 1000; ++n) {
      const std::string line = "{\"event\":\"old\",\"n\":" + std::to_string(n) + "}\n";
      old << line;
      bytes += line.size();
    }
  }
  menuScene();
  run(0.1f);
  const std::string log = events();
  // Trimming keeps at most half the limit; the 200 bytes leave room for the session_start line
  // added afterwards.
  EXPECT_LE(log.size(), gw::Analytics::kMaxBytes / 2 + 200);
  EXPECT_EQ(log.rfind("{\"event\":\"old\"", 0), 0u) << "trimmed at a line's start";
  EXPECT_NE(log.find("\"event\":\"session_start\""), std::string::npos) << "the new event follows";

  fronttest::fs::remove(file);
  // Opening a pipe for writing normally waits for a reader, and there is none here. Returning from
  // the frame below is therefore part of the test, and the captured log shows that the write was
  // refused.
  ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
  eng::log().startCapture();
  rt.loadScene("Game");
  rt.frame(kFrame);  // would block for ever opening the pipe
  EXPECT_TRUE(eng::log().contains("is not a regular file"));
}

}  // namespace
