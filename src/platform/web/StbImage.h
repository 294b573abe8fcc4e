#pragma once

#include <filesystem>
#include <optional>

#include "platform/gl/RgbaImage.h"

namespace Velmora::Platform {

// Reads a PNG (or another format stb_image reads) as RGBA; nullopt with a log line when it cannot.
std::optional<RgbaImage> ReadImageFile(const std::filesystem::path& path);

}  // namespace Velmora::Platform
