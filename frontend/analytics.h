// Analytics that stay on the machine: once the menu starts it, the service appends the session's
// events (its start, every scene load, every day's end) as JSON lines to analytics.jsonl in the
// folder of the preference file. Nothing is ever sent anywhere. The preference "Analytics" = 0
// turns it off; a store without a file (tests) writes nothing.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/runtime.h"

namespace gw {

class Analytics : public eng::System {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";
  static constexpr size_t kMaxBytes = 256 * 1024;  // the file is trimmed to half of this past it

  explicit Analytics(eng::Runtime& runtime);

  // Whether the player allows collection ("Analytics" is not 0).
  bool enabled() const;
  // Starts bringing the service up and returns at once; done runs on a later frame.
  void initialize(std::function<void()> done);
  bool initialized() const { return initialized_; }
  // Starts collecting: writes the session start and from then on the scene loads and day ends.
  void startDataCollection();
  bool collecting() const { return collecting_; }
  // The file events go to; empty when the store has no file.
  std::filesystem::path file() const;

  void update(float dt) override;

 private:
  void record(const std::string& event, const std::string& fields = {});
  eng::Runtime& runtime_;
  std::function<void()> pending_;
  int64_t askedFrame_ = 0;  // the frame initialize was called in
  bool initialized_ = false, collecting_ = false, writeFailed_ = false;
};

}  // namespace gw
