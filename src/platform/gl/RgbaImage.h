#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Velmora::Platform {

// Eight-bit RGBA pixels, rows top to bottom.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    const std::uint8_t* Pixel(int x, int y) const {
        return &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
    }
};

}  // namespace Velmora::Platform
