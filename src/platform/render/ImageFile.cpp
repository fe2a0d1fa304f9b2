/*
 * Wraps the stb image libraries behind Status results: a failure message starts with the path, and
 * success comes only once the whole picture has been written or copied.
 */
#include "platform/render/ImageFile.h"

#include <stb_image.h>
#include <stb_image_write.h>

namespace stin {

Status writePng(const std::string& path, const std::vector<std::uint8_t>& rgb, int width, int height) {
    // A 4 × 2 picture needs at least 4 · 2 · 3 = 24 bytes; a longer buffer passes and its tail is
    // not written.
    if (width <= 0 || height <= 0 || rgb.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3)
        return Status::fail(path + ": no picture to write");
    if (!stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3))
        return Status::fail(path + ": cannot write the PNG file");
    return Status::success();
}

Status readImage(const std::string& path, int channels, Bitmap& out) {
    int w = 0, h = 0, n = 0;
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &n, channels);
    if (!data) return Status::fail(path + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "cannot read the picture"));
    out.width = w;
    out.height = h;
    out.channels = channels;
    // n is the file's own channel count, while the loaded buffer has the count asked for, so the
    // size is worked out from channels.
    out.pixels.assign(data, data + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * static_cast<std::size_t>(channels));
    stbi_image_free(data);
    return Status::success();
}

}  // namespace stin
