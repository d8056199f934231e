// Where the mix goes: the sound device (OpenAL Soft, fed as one stream) and WAV capture files.
#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>

namespace eng {

// A sound device that takes the mix as interleaved stereo float frames at the mix rate.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual void write(const float* stereo, size_t frames) = 0;
};

// Opens the default sound device; null when the machine has none (the game then plays silently).
std::unique_ptr<AudioDevice> openDefaultDevice();

// A 16-bit stereo WAV file that grows as the mix is written; its header is kept valid as it goes.
class WavWriter {
 public:
  ~WavWriter();
  bool open(const std::filesystem::path& path, int sampleRate);
  void write(const float* stereo, size_t frames);
  // Finishes the header and closes the file.
  void close();
  bool isOpen() const { return file_ != nullptr; }
  size_t frames() const { return frames_; }

 private:
  void writeHeader();

  std::FILE* file_ = nullptr;
  int rate_ = 0;
  size_t frames_ = 0;
  size_t sinceHeader_ = 0;  // frames written since the header was last brought up to date
};

// Converts a float sample to 16-bit PCM, clamping out-of-range values.
int16_t toPcm16(float v);

}  // namespace eng
