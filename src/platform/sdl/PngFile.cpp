/*
 * Converts between image files and tightly packed RGBA pixels by way of SDL surfaces. Failures are
 * logged with the path and reported through the return value, and the surfaces are freed on the
 * way out.
 */
#include "platform/sdl/PngFile.h"

#include <cstring>

#include <SDL.h>
#include <SDL_image.h>
#include <spdlog/spdlog.h>

namespace Velmora::Platform {

std::optional<RgbaImage> ReadPng(const std::filesystem::path& path) {
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    if (loaded == nullptr) {
        spdlog::warn("cannot read image {}: {}", path.string(), IMG_GetError());
        return std::nullopt;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (rgba == nullptr) {
        spdlog::warn("cannot convert image {}: {}", path.string(), SDL_GetError());
        return std::nullopt;
    }
    RgbaImage image{rgba->w, rgba->h, std::vector<std::uint8_t>(static_cast<size_t>(rgba->w) * rgba->h * 4)};
    SDL_LockSurface(rgba);
    // Copied row by row because a surface's pitch may exceed width * 4, whereas the image holds no
    // gaps between rows.
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(&image.pixels[static_cast<size_t>(y) * rgba->w * 4],
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

// The surface borrows the image's memory, so pixels must hold width * height * 4 bytes and outlive
// it; freeing the surface leaves them in place. The const_cast is there because SDL takes a
// mutable pointer, though saving only reads.
bool WritePng(const std::filesystem::path& path, const RgbaImage& image) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.pixels.data()), image.width,
                                           image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        spdlog::error("cannot write {}: {}", path.string(), SDL_GetError());
        return false;
    }
    const bool written = IMG_SavePNG(surface, path.string().c_str()) == 0;
    SDL_FreeSurface(surface);
    if (!written) {
        spdlog::error("cannot write {}: {}", path.string(), IMG_GetError());
    }
    return written;
}

}  // namespace Velmora::Platform
