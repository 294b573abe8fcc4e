#pragma once

#include <filesystem>
#include <string>
#include <unordered_map>

#include "platform/sdl/GlObjects.h"

namespace Velmora::Platform {

// Interface images, loaded on first use from <sprites folder>/<name>.png. A sprite that cannot
// be loaded is reported once and drawn as a plain quad from then on.
class SpriteCache {
public:
    explicit SpriteCache(std::filesystem::path directory);

    // The texture of a sprite; 0 when it is missing.
    GLuint Find(const std::string& name);

private:
    GlTexture Load(const std::string& name);

    std::filesystem::path _directory;
    std::unordered_map<std::string, GlTexture> _textures;
};

// Whether a sprite name stays inside the sprites folder: relative, without "..".
bool IsSafeSpriteName(const std::string& name);

}  // namespace Velmora::Platform
