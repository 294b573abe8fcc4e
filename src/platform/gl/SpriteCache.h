#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/gl/GlObjects.h"
#include "platform/gl/RgbaImage.h"

namespace Velmora::Platform {

// Reads an image file as RGBA; nullopt (with a log line) when it cannot.
using ImageReader = std::function<std::optional<RgbaImage>(const std::filesystem::path&)>;

// Interface images, loaded on first use from <sprites folder>/<name>.png. A sprite that cannot
// be loaded is reported once and drawn as a plain quad from then on.
class SpriteCache {
public:
    SpriteCache(std::filesystem::path directory, ImageReader read);

    // The texture of a sprite; 0 when it is missing.
    GLuint Find(const std::string& name);

private:
    GlTexture Load(const std::string& name);

    std::filesystem::path _directory;
    ImageReader _read;
    std::unordered_map<std::string, GlTexture> _textures;
};

// Whether a sprite name stays inside the sprites folder: relative, without "..".
bool IsSafeSpriteName(const std::string& name);

}  // namespace Velmora::Platform
