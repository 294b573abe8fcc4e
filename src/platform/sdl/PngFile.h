#pragma once

#include <filesystem>
#include <optional>

#include "platform/gl/RgbaImage.h"

namespace Velmora::Platform {

// Reads a PNG (or anything SDL_image reads) as RGBA; nullopt with a log line when it cannot.
std::optional<RgbaImage> ReadPng(const std::filesystem::path& path);

// Writes a PNG; false with a log line when it cannot.
bool WritePng(const std::filesystem::path& path, const RgbaImage& image);

}  // namespace Velmora::Platform
