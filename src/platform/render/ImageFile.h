#pragma once
// Picture files: PNG screenshots out, PNG (and other common formats) in, as 8-bit RGB or RGBA rows, top
// row first.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Status.h"

namespace stin {

struct Bitmap {
    int width = 0, height = 0, channels = 0;  // channels: 3 RGB, 4 RGBA
    std::vector<std::uint8_t> pixels;
};

Status writePng(const std::string& path, const std::vector<std::uint8_t>& rgb, int width, int height);
// channels 3 or 4: what the pixels are converted to.
Status readImage(const std::string& path, int channels, Bitmap& out);

}  // namespace stin
