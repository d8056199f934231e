/*
 * Converts between PNG files and in-memory RGBA pictures whose first row is the bottom one.
 * Writing goes through libpng's stream calls with errors caught by setjmp, reading through its
 * simplified png_image calls, and both flip the rows on the way.
 */
#include "engine/render/screenshot.h"

#include <png.h>

#include <cstdio>
#include <memory>

#include "engine/core/log.h"

namespace eng {

namespace {
// unique_ptr does not call its deleter on null, so fclose only gets files that did open.
struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;
}  // namespace

bool writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
  if (width <= 0 || height <= 0 || rgba.size() < size_t(width) * height * 4) {
    logError("screenshot: no picture to write to ", path);
    return false;
  }
  File file(std::fopen(path.c_str(), "wb"));
  if (!file) {
    logError("screenshot: cannot write ", path);
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // From here on a libpng error jumps back to this setjmp, which then returns nonzero, so a
  // failure in a later write call also ends in this cleanup.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    logError("screenshot: writing ", path, " failed");
    return false;
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // PNG rows run top-down; GL rows bottom-up.
  for (int y = height - 1; y >= 0; --y) png_write_row(png, const_cast<png_bytep>(&rgba[size_t(y) * width * 4]));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

bool readPng(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgba) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  // Set before PNG_IMAGE_SIZE, which works from the format: at four bytes a pixel a 4 by 2 picture
  // needs 32.
  image.format = PNG_FORMAT_RGBA;
  width = int(image.width);
  height = int(image.height);
  rgba.assign(PNG_IMAGE_SIZE(image), 0);
  // A negative stride stores the last PNG row first, so rows end up bottom-up.
  const bool ok =
      png_image_finish_read(&image, nullptr, rgba.data(), -png_int_32(PNG_IMAGE_ROW_STRIDE(image)), nullptr);
  png_image_free(&image);
  return ok;
}

}  // namespace eng
