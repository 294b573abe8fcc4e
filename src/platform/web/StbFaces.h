#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "platform/gl/GlyphRasterizer.h"

namespace Velmora::Platform {

// The interface's faces drawn with stb_truetype from the font files in the given folders; the
// browser's counterpart of the window backend's SDL_ttf faces, with the same metrics: sizes are
// pixels per em, heights and line skips whole pixels rounded up.
class StbFaces final : public IGlyphRasterizer {
public:
    explicit StbFaces(std::string_view fontFolders);
    ~StbFaces() override;
    StbFaces(const StbFaces&) = delete;
    StbFaces& operator=(const StbFaces&) = delete;

    std::optional<LineMetrics> Metrics(FontFace face, int pixelSize) override;
    std::optional<GlyphCell> Render(FontFace face, int pixelSize, char32_t codePoint) override;
    float Kerning(FontFace face, int pixelSize, char32_t previous, char32_t codePoint) override;

private:
    struct Face;
    Face* Find(FontFace face, int pixelSize);

    std::array<std::unique_ptr<Face>, 2> _faces;
};

}  // namespace Velmora::Platform
