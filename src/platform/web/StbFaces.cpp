/*
 * Loads one font file per face at construction and turns it into line metrics, glyph bitmaps and
 * kerning on request. Find is the gate for the three queries: when it yields null they answer
 * nullopt, or zero for kerning. The fonts measure in their own units, so each query derives a
 * scale from the pixel size and rounds to whole pixels. Nothing is cached here beyond the loaded
 * fonts, and a glyph is rasterized anew at each Render.
 */
#include "platform/web/StbFaces.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <vector>

#include <spdlog/spdlog.h>
#include <stb/stb_truetype.h>

#include "platform/gl/FontFiles.h"
#include "platform/gl/Utf8.h"

namespace Velmora::Platform {

struct StbFaces::Face {
    // The font info keeps a pointer into these bytes instead of a copy, so they must stay
    // unchanged as long as info is used.
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
    // Vertical metrics in unscaled font units; descent is normally negative, below the baseline.
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
};

namespace {

int Ceil(float value) {
    return static_cast<int>(std::ceil(value));
}

}  // namespace

StbFaces::StbFaces(std::string_view fontFolders) {
    const auto files = FindFaceFiles(fontFolders);
    // The position in files is also the slot in _faces, which Find indexes with the FontFace
    // value. A face without a file leaves its slot null.
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (!files[i].empty()) {
            std::ifstream in(files[i], std::ios::binary);
            auto face = std::make_unique<Face>();
            face->bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            const int offset = stbtt_GetFontOffsetForIndex(face->bytes.data(), 0);
            if (face->bytes.empty() || offset < 0 ||
                stbtt_InitFont(&face->info, face->bytes.data(), offset) == 0) {
                spdlog::error("cannot read the font {}; its texts will not be drawn", files[i].string());
                continue;
            }
            stbtt_GetFontVMetrics(&face->info, &face->ascent, &face->descent, &face->lineGap);
            _faces[i] = std::move(face);
        }
    }
}

StbFaces::~StbFaces() = default;

StbFaces::Face* StbFaces::Find(FontFace face, int pixelSize) {
    const auto index = static_cast<std::size_t>(face);
    return index < _faces.size() && pixelSize > 0 ? _faces[index].get() : nullptr;
}

std::optional<LineMetrics> StbFaces::Metrics(FontFace face, int pixelSize) {
    const Face* found = Find(face, pixelSize);
    if (found == nullptr) {
        return std::nullopt;
    }
    const float scale = stbtt_ScaleForMappingEmToPixels(&found->info, static_cast<float>(pixelSize));
    const int ascent = Ceil(static_cast<float>(found->ascent) * scale);
    const int descent = Ceil(static_cast<float>(found->descent) * scale);
    // Descent is negative, so subtracting it adds to the height. With 2048 units per em at 16 px
    // the scale is 1/128: ascent 1900 gives 15, descent -500 gives -3, so the height is 18, and
    // with no line gap the skip is 18.75 rounded up to 19.
    const int lineSkip = Ceil(static_cast<float>(found->ascent - found->descent + found->lineGap) * scale);
    return LineMetrics{static_cast<float>(ascent - descent), static_cast<float>(lineSkip)};
}

std::optional<GlyphCell> StbFaces::Render(FontFace face, int pixelSize, char32_t codePoint) {
    const Face* found = Find(face, pixelSize);
    if (found == nullptr) {
        return std::nullopt;
    }
    const stbtt_fontinfo* info = &found->info;
    int glyph = stbtt_FindGlyphIndex(info, static_cast<int>(codePoint));
    // Glyph 0 is the font's own missing-glyph shape. It is drawn only when the font has neither
    // the replacement character nor a question mark.
    if (glyph == 0) {
        glyph = stbtt_FindGlyphIndex(info, static_cast<int>(kReplacementCharacter));
    }
    if (glyph == 0) {
        glyph = stbtt_FindGlyphIndex(info, '?');
    }
    const float scale = stbtt_ScaleForMappingEmToPixels(info, static_cast<float>(pixelSize));
    GlyphCell cell;
    int advance = 0;
    int bearing = 0;
    stbtt_GetGlyphHMetrics(info, glyph, &advance, &bearing);
    cell.advance = std::round(static_cast<float>(advance) * scale);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(info, glyph, scale, scale, &x0, &y0, &x1, &y1);
    cell.width = x1 - x0;
    cell.height = y1 - y0;
    const int baseline = Ceil(static_cast<float>(found->ascent) * scale);
    // y0 counts downwards from the baseline and is negative above it; adding the baseline makes it
    // an offset from the top of the line. Baseline 15 and y0 -11 give 4.
    cell.origin = {static_cast<float>(x0), static_cast<float>(baseline + y0)};
    // A space has an empty box: it keeps its advance but carries no coverage.
    if (cell.width > 0 && cell.height > 0) {
        cell.coverage.resize(static_cast<std::size_t>(cell.width) * cell.height);
        stbtt_MakeGlyphBitmap(info, cell.coverage.data(), cell.width, cell.height, cell.width, scale, scale,
                              glyph);
    } else {
        cell.width = cell.height = 0;
    }
    return cell;
}

float StbFaces::Kerning(FontFace face, int pixelSize, char32_t previous, char32_t codePoint) {
    const Face* found = Find(face, pixelSize);
    if (found == nullptr) {
        return 0.0f;
    }
    const float scale = stbtt_ScaleForMappingEmToPixels(&found->info, static_cast<float>(pixelSize));
    // Rounded like the advance: at scale 1/128 a kern of -100 units becomes -1 px and one of -50
    // becomes 0.
    return std::round(static_cast<float>(stbtt_GetCodepointKernAdvance(
                          &found->info, static_cast<int>(previous), static_cast<int>(codePoint))) *
                      scale);
}

}  // namespace Velmora::Platform
