/*
 * Maps sprite names to GL textures, loading each on its first lookup. Find consults the map and
 * falls back to Load, which checks the name, builds the path, decodes through the injected reader
 * and uploads with mipmaps. A GL context must be current whenever a new name is looked up.
 */
#include "platform/gl/SpriteCache.h"

#include <utility>

#include <spdlog/spdlog.h>

namespace Velmora::Platform {

bool IsSafeSpriteName(const std::string& name) {
    const std::filesystem::path path(name);
    if (name.empty() || path.is_absolute() || path.has_root_name()) {
        return false;
    }
    for (const auto& part : path) {
        if (part == "..") {
            return false;
        }
    }
    return true;
}

SpriteCache::SpriteCache(std::filesystem::path directory, ImageReader read)
    : _directory(std::move(directory)), _read(std::move(read)) {}

GLuint SpriteCache::Find(const std::string& name) {
    if (auto found = _textures.find(name); found != _textures.end()) {
        return found->second.Id();
    }
    // Failures are stored as empty textures too, so a missing sprite is neither searched for nor
    // logged again.
    return _textures.emplace(name, Load(name)).first->second.Id();
}

GlTexture SpriteCache::Load(const std::string& name) {
    if (!IsSafeSpriteName(name)) {
        spdlog::warn("sprite name '{}' leaves the sprites folder; drawing a plain quad", name);
        return {};
    }
    std::filesystem::path file = _directory / name;
    // Any dot suffix counts as an extension: "coin" becomes "coin.png", but "coin.big" stays as it
    // is.
    if (!file.has_extension()) {
        file += ".png";
    }
    std::error_code error;
    // An empty directory would make the path relative to the working folder. The error_code
    // overload keeps file system errors from throwing.
    if (_directory.empty() || !std::filesystem::is_regular_file(file, error)) {
        spdlog::warn("sprite '{}' not found at {}; drawing a plain quad", name, file.string());
        return {};
    }
    const std::optional<RgbaImage> image = _read(file);
    if (!image) {
        return {};
    }
    GlTexture texture = MakeGlTexture();
    glBindTexture(GL_TEXTURE_2D, texture.Id());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image->width, image->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image->pixels.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

}  // namespace Velmora::Platform
