// Draws the game's icon: a gold throwing star, as the hero throws them, on the night blue of the menus'
// panels, from the same primitive shapes as the game's content. Usage: stin-icon OUT.png [SIZE]
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/render/ImageFile.h"

namespace {

struct Rgb {
    float r, g, b;
};

// Whether (x, y), centred on the star, lies inside a four-pointed star of outer radius 1 with a hole.
bool inStar(float x, float y) {
    const float r = std::hypot(x, y);
    if (r < 0.14f || r > 1.0f) return false;
    const float a = std::atan2(y, x);
    // The blade's half-width narrows from the hub to each point; points on the diagonals.
    const float fromPoint = std::fabs(std::remainder(a - 0.785398f, 1.570796f));
    const float halfWidth = 0.785398f * (1.0f - r) * 0.9f + 0.02f;
    return fromPoint < halfWidth / std::max(r, 0.3f);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: stin-icon OUT.png [SIZE]\n");
        return 2;
    }
    const int size = argc > 2 ? std::atoi(argv[2]) : 256;
    if (size < 16 || size > 1024) {
        std::fprintf(stderr, "stin-icon: SIZE must be from 16 to 1024\n");
        return 2;
    }
    const Rgb panel{0.08f, 0.09f, 0.12f}, gold{1.0f, 0.8f, 0.2f}, edge{0.55f, 0.42f, 0.1f};
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 3);
    // Four samples a pixel smooth the edges.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            Rgb sum{0, 0, 0};
            for (int s = 0; s < 4; ++s) {
                const float px = (static_cast<float>(x) + 0.25f + 0.5f * static_cast<float>(s % 2)) / static_cast<float>(size) * 2.0f - 1.0f;
                const float py = (static_cast<float>(y) + 0.25f + 0.5f * static_cast<float>(s / 2)) / static_cast<float>(size) * 2.0f - 1.0f;
                Rgb c = panel;
                if (inStar(px / 0.92f, py / 0.92f)) c = inStar(px / 0.86f, py / 0.86f) ? gold : edge;
                sum = {sum.r + c.r / 4, sum.g + c.g / 4, sum.b + c.b / 4};
            }
            std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)) * 3];
            p[0] = static_cast<std::uint8_t>(std::lround(sum.r * 255));
            p[1] = static_cast<std::uint8_t>(std::lround(sum.g * 255));
            p[2] = static_cast<std::uint8_t>(std::lround(sum.b * 255));
        }
    if (stin::Status s = stin::writePng(argv[1], rgb, size, size); !s) {
        std::fprintf(stderr, "stin-icon: %s\n", s.message.c_str());
        return 1;
    }
    return 0;
}
