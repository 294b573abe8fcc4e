#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace Velmora::Platform {

// Eight-bit RGBA pixels, rows top to bottom.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    const std::uint8_t* Pixel(int x, int y) const {
        return &pixels[(static_cast<size_t>(y) * width + x) * 4];
    }
};

// Reads a PNG (or anything SDL_image reads) as RGBA; nullopt with a log line when it cannot.
std::optional<RgbaImage> ReadPng(const std::filesystem::path& path);

// Writes a PNG; false with a log line when it cannot.
bool WritePng(const std::filesystem::path& path, const RgbaImage& image);

}  // namespace Velmora::Platform
