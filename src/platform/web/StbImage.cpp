/*
 * Decodes an image file with stb_image and copies the pixels into an RgbaImage.
 */
#include "platform/web/StbImage.h"

#include <memory>

#include <spdlog/spdlog.h>
#include <stb/stb_image.h>

namespace Velmora::Platform {

std::optional<RgbaImage> ReadImageFile(const std::filesystem::path& path) {
    int width = 0;
    int height = 0;
    int channels = 0;
    // The 4 asks for four channels whatever the file holds, so a 3x2 image is 24 bytes. The
    // deleter frees stb's buffer on return.
    const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load(path.c_str(), &width, &height, &channels, 4), stbi_image_free);
    if (!pixels) {
        spdlog::warn("cannot read the image {}: {}", path.string(), stbi_failure_reason());
        return std::nullopt;
    }
    const auto* begin = pixels.get();
    return RgbaImage{width, height, {begin, begin + static_cast<std::size_t>(width) * height * 4}};
}

}  // namespace Velmora::Platform
