// Rain all around, the guard in the booth and the captain on its radio, and shots far off in the hills.
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/core.h"
#include "engine/render/camera.h"
#include "scenes/sandbox/demos.h"

namespace scenes {

namespace {

// Speaks its lines in turn on the entity's source, waiting for each to finish plus a pause.
class DemoConversation : public eng::Component {
 public:
  std::vector<std::pair<std::string, std::string>> lines;  // speaker, text
  float pause = 0.6f;                                      // seconds between lines

  void onStart() override { startRoutine(Talk()); }

 private:
  eng::Routine Talk() {
    auto& audio = runtime().system<eng::AudioSystem>();
    auto* voice = entity().getComponent<eng::AudioSource>();
    for (size_t i = 0; voice && !lines.empty(); i = (i + 1) % lines.size()) {
      voice->clip = audio.speech(lines[i].first, lines[i].second);
      voice->play();
      co_await eng::WaitSeconds{(voice->clip ? voice->clip->length() : 0.f) + pause};
    }
  }
};

// Fires a distant shot now and then, somewhere off to the side.
class DemoDistantShots : public eng::Component {
 public:
  void onStart() override {
    bindOperation("Shot", [this] {
      auto& audio = runtime().system<eng::AudioSystem>();
      audio.playAt(audio.clip("gunshot_distant", shots_++), {-40, 2, 25}, 1, {0.7f, 10, 500});
    });
    invokeRepeating("Shot", 2.5f, 6.f);
  }

 private:
  int shots_ = 0;
};

}  // namespace

void buildAudioDemo(eng::Runtime& rt) {
  eng::Entity& root = rt.createEntity("AudioDemo");
  auto& audio = rt.system<eng::AudioSystem>();

  // The ears sit on the main camera, or at eye height in the yard when there is none.
  if (!rt.findComponent<eng::AudioListener>()) {
    eng::Entity* ears = rt.findWithTag(eng::Camera::kMainTag);
    if (!ears) {
      ears = &rt.createEntity("Listener", &root);
      ears->transform().setPosition({0, 1.7f, 0});
    }
    ears->addComponent<eng::AudioListener>();
  }

  eng::Entity& rain = rt.createEntity("Rain", &root);
  auto& rainSource = rain.addComponent<eng::AudioSource>();
  rainSource.clip = audio.clip("rain");
  rainSource.loop = true;
  rainSource.volume = 0.35f;
  rainSource.playOnStart = true;

  eng::Entity& window = rt.createEntity("BoothWindow", &root);
  window.transform().setPosition({-5.2f, 1.6f, 6});  // the guard booth's window
  auto& voice = window.addComponent<eng::AudioSource>();
  voice.spatial = {0.6f, 4, 50};
  auto& talk = window.addComponent<DemoConversation>();
  talk.pause = 1.5f;
  talk.lines = {{"Brother", "Next one. Step up to the window, slowly."},
                {"Captain", "Checkpoint, report. Any sign of the infected tonight?"},
                {"Brother", "Quiet so far, captain. Just the rain."}};

  rt.createEntity("Hills", &root).addComponent<DemoDistantShots>();
}

}  // namespace scenes
