// PNG files of frames and textures.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// Writes RGBA pixels (rows bottom-up, as GL reads them) to a PNG file; false, with a log line, on failure.
bool writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);
// Reads a PNG into RGBA rows bottom-up; false when the file is missing or broken.
bool readPng(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgba);

}  // namespace eng
