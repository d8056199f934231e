// The schedule reader. The first byte picks which of the four files the rest replaces; the other
// three are the game's own, so mutations reach deep into valid schedules.
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include "checkpoint/schedule_loader.h"
#include "engine/core/log.h"

namespace {

gw::ScheduleSources shipped;

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  eng::log().setEcho(false);
  const std::string dir = GW_CONTENT_DIR "/";
  shipped.survivorDays = {gw::kSurvivorDaysFile, readFile(dir + gw::kSurvivorDaysFile)};
  shipped.vehicleDays = {gw::kVehicleDaysFile, readFile(dir + gw::kVehicleDaysFile)};
  shipped.vehicleModels = {gw::kVehicleModelsFile, readFile(dir + gw::kVehicleModelsFile)};
  shipped.departingLines = {gw::kDepartingLinesFile, readFile(dir + gw::kDepartingLinesFile)};
  shipped.knownTemplate = [](std::string_view name) { return name.rfind("Vehicle_", 0) == 0; };
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  gw::ScheduleSources sources = shipped;
  gw::ScheduleSource* files[] = {&sources.survivorDays, &sources.vehicleDays, &sources.vehicleModels,
                                 &sources.departingLines};
  files[data[0] % 4]->text.assign(reinterpret_cast<const char*>(data) + 1, size - 1);
  gw::parseSchedule(sources);
  return 0;
}
