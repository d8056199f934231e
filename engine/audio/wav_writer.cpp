/*
 * Stores interleaved stereo floats as a 16-bit PCM WAV file. open writes a header that counts no
 * frames yet, write appends samples, and writeHeader goes back to bring the sizes in line with
 * frames_ as the file grows and at close. With no file open, write and close do nothing.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/audio/output.h"

namespace eng {

namespace {

constexpr int kChannels = 2;
constexpr int kBytesPerSample = 2;

// Low byte first, the order WAV requires, whatever the host's own.
void put16(std::FILE* f, uint16_t v) {
  const uint8_t b[2] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)};
  std::fwrite(b, 1, 2, f);
}

void put32(std::FILE* f, uint32_t v) {
  const uint8_t b[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
                        static_cast<uint8_t>(v >> 24)};
  std::fwrite(b, 1, 4, f);
}

}  // namespace

int16_t toPcm16(float v) { return static_cast<int16_t>(std::lround(std::clamp(v, -1.f, 1.f) * 32767.f)); }

WavWriter::~WavWriter() { close(); }

bool WavWriter::open(const std::filesystem::path& path, int sampleRate) {
  close();
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) return false;
  rate_ = sampleRate;
  frames_ = 0;
  writeHeader();
  return true;
}

void WavWriter::writeHeader() {
  // One second at 44100 Hz gives 176400 bytes; the RIFF size adds the 36 header bytes that follow
  // its field.
  const uint32_t data = static_cast<uint32_t>(frames_ * kChannels * kBytesPerSample);
  std::fseek(file_, 0, SEEK_SET);
  std::fwrite("RIFF", 1, 4, file_);
  put32(file_, 36 + data);
  std::fwrite("WAVEfmt ", 1, 8, file_);
  put32(file_, 16);
  put16(file_, 1);  // PCM
  put16(file_, kChannels);
  put32(file_, rate_);
  put32(file_, rate_ * kChannels * kBytesPerSample);
  put16(file_, kChannels * kBytesPerSample);
  put16(file_, 8 * kBytesPerSample);
  std::fwrite("data", 1, 4, file_);
  put32(file_, data);
  // Back to the end, or the next samples would overwrite the start of the data.
  std::fseek(file_, 0, SEEK_END);
  sinceHeader_ = 0;
}

void WavWriter::write(const float* stereo, size_t frames) {
  if (!file_) return;
  std::vector<uint8_t> bytes(frames * kChannels * kBytesPerSample);
  for (size_t i = 0; i < frames * kChannels; ++i) {
    const uint16_t v = static_cast<uint16_t>(toPcm16(stereo[i]));
    bytes[2 * i] = static_cast<uint8_t>(v);
    bytes[2 * i + 1] = static_cast<uint8_t>(v >> 8);
  }
  std::fwrite(bytes.data(), 1, bytes.size(), file_);
  frames_ += frames;
  sinceHeader_ += frames;
  // Once a second the sizes are brought up to date, so a run that dies still leaves a playable file.
  if (sinceHeader_ >= static_cast<size_t>(rate_)) writeHeader();
}

void WavWriter::close() {
  if (!file_) return;
  writeHeader();
  std::fclose(file_);
  // Lets the destructor call close again without effect.
  file_ = nullptr;
}

}  // namespace eng
