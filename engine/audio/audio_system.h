// AudioSystem: the engine's sound service. It owns the sound device (or none), mixes every playing
// source once per frame for the listener, and serves synthesised clips and spoken lines.
//
// - Headless runs open no device; playback advances by exactly the frame clock, so positions,
//   lengths and ends are repeatable. A windowed run without a sound card plays silently the same way
//   and says so once in the log.
// - Capture writes the whole mix to a 16-bit stereo WAV, headless or windowed.
// - Playback follows unscaled time: the pause menu holds sound with setPaused, not the time scale.
#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/mixer.h"
#include "engine/audio/output.h"
#include "engine/audio/sound_bank.h"
#include "engine/audio/speech.h"
#include "engine/core/runtime.h"

namespace eng {

class AudioSource;
class AudioListener;

class AudioSystem : public System {
 public:
  explicit AudioSystem(Runtime& runtime);
  ~AudioSystem() override;

  // After animation and physics, so sources are heard where this frame left them.
  int order() const override { return 900; }
  void lateUpdate(float dt) override;
  // The old scene's spoken lines go (its survivors will not speak again) but for those its build
  // said, and sound takes no scene asked for in a whole scene.
  void sceneUnloaded() override {
    speech_.letGoOfUnused();
    bank_.sceneUnloaded();
    speech_.setBuilding(true);
    // The lines a build asks for ahead are made once its first frame is out.
    speech_.holdWorker(true);
    framesToSpeech_ = 0;
  }
  void sceneBuilt() override {
    speech_.setBuilding(false);
    framesToSpeech_ = 2;
  }

  // A take of a synthesised preset, made on first use; empty for an unknown name.
  ClipHandle clip(std::string_view preset, int variant = 0) { return bank_.clip(preset, variant); }
  // Every take of a preset, for clip lists that are picked from at random (footsteps, sneezes).
  std::vector<ClipHandle> clips(std::string_view preset) { return bank_.clips(preset); }
  SoundBank& bank() { return bank_; }
  // A line spoken in the speaker's voice (content/voices.json), made on first use; person numbers
  // tell apart people who share a speaker style.
  ClipHandle speech(std::string_view speaker, std::string_view text, int person = 0) {
    return voices().say(speaker, text, person);
  }
  Speech& voices();

  // Plays clip once at a world position, owned by no source (it plays to its end).
  void playAt(const ClipHandle& clip, const Vec3& position, float volume = 1, const Spatial& spatial = {1, 2, 60});
  // A footstep on this surface ("dirt", "concrete") at a world position, a different take each time.
  void footstep(std::string_view surface, const Vec3& position, float volume = 1);

  // Global pause: every source holds its place, except those set to ignore it.
  void setPaused(bool on) { paused_ = on; }
  bool paused() const { return paused_; }
  void setMasterVolume(float v) { master_ = v < 0 ? 0 : v; }
  float masterVolume() const { return master_; }
  // Volume of one group of clips (effects, voices), 0..1 on top of the master volume.
  void setGroupVolume(ClipGroup g, float v) { groupVolume_[static_cast<size_t>(g)] = v < 0 ? 0 : (v > 1 ? 1 : v); }
  float groupVolume(ClipGroup g) const { return groupVolume_[static_cast<size_t>(g)]; }

  // Starts writing the mix to a WAV file; false if it cannot be created.
  bool startCapture(const std::filesystem::path& path);
  void stopCapture();
  bool capturing() const { return capture_.isOpen(); }
  // Mix frames captured so far.
  size_t capturedFrames() const { return capture_.frames(); }
  // Whether a sound card is being fed.
  bool hasDevice() const { return device_ != nullptr; }

  // Registration by the components.
  void addSource(AudioSource& s);
  void removeSource(AudioSource& s);
  void addListener(AudioListener& l);
  void removeListener(AudioListener& l);

 private:
  struct PointVoice {
    Voice voice;
    Vec3 position;
    float volume;
    Spatial spatial;
  };

  void openDevice();
  size_t framesThisFrame(float dt);
  ListenerPose listenerPose() const;
  void finishMix(size_t frames);

  Runtime& rt_;
  SoundBank bank_;
  Speech speech_;
  bool voicesFileSet_ = false;
  int framesToSpeech_ = 0;  // lateUpdates until the speech worker is let go after a build
  std::unique_ptr<AudioDevice> device_;
  bool deviceTried_ = false;
  WavWriter capture_;
  std::vector<AudioSource*> sources_;
  std::vector<AudioListener*> listeners_;
  std::vector<PointVoice> points_;
  std::vector<float> mix_;  // interleaved stereo of the current frame
  double frameDebt_ = 0;    // fraction of a mix frame carried to the next frame
  bool paused_ = false;
  float master_ = 1;
  std::array<float, 2> groupVolume_{1, 1};  // by ClipGroup
  float limiter_ = 1;                       // gain that keeps a crowded mix from clipping
  int footsteps_ = 0;                       // footsteps so far, to scramble the takes
  int lastStep_ = -1;                       // take of the last footstep
};

}  // namespace eng
