/*
 * Turns a text into positioned glyph quads, appended to the caller's vector. LayOutText decodes
 * the UTF-8, centres the block of lines vertically and hands each line to LayOutLine, which takes
 * glyphs, advances and kerning from the atlas. Text that is empty, rounds below one pixel or has
 * no font metrics adds nothing.
 */
#include "platform/gl/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "platform/gl/Utf8.h"

namespace Velmora::Platform {
namespace {

struct Face {
    GlyphAtlas& atlas;
    FontFace face;
    int pixelSize;
};

float LineStart(const ScreenRect& rect, TextAlign align, float width) {
    switch (align) {
        case TextAlign::Left:
            return rect.x;
        case TextAlign::Center:
            return rect.x + 0.5f * (rect.width - width);
        case TextAlign::Right:
            return rect.x + rect.width - width;
    }
    return rect.x;
}

// Lays the line out from x = 0 in one pass, then shifts it to its aligned start.
void LayOutLine(const Face& font, std::u32string_view line, const ScreenRect& rect, TextAlign align,
                float top, std::vector<GlyphQuad>& out) {
    // Earlier lines and texts may already be in the vector, so the shift below must start at this
    // line's first quad.
    const size_t first = out.size();
    float pen = 0.0f;
    char32_t previous = 0;
    for (char32_t codePoint : line) {
        const AtlasGlyph* glyph = font.atlas.Glyph(font.face, font.pixelSize, codePoint);
        if (glyph == nullptr) {
            // A skipped glyph leaves the previous code point alone, so kerning joins the
            // neighbours that remain.
            continue;
        }
        if (previous != 0) {
            pen += font.atlas.Kerning(font.face, font.pixelSize, previous, codePoint);
        }
        // Glyphs without a texture, such as blanks, still move the pen.
        if (glyph->texture != 0) {
            const glm::vec2 min = glm::vec2(pen, top) + glyph->offset;
            out.push_back({min, min + glyph->size, glyph->uv0, glyph->uv1, glyph->texture});
        }
        pen += glyph->advance;
        previous = codePoint;
    }
    // Only here is the line's width known; rounding keeps the shift to whole pixels.
    const glm::vec2 shift{std::round(LineStart(rect, align, pen)), 0.0f};
    for (size_t i = first; i < out.size(); ++i) {
        out[i].min += shift;
        out[i].max += shift;
    }
}

}  // namespace

void LayOutText(GlyphAtlas& atlas, const UiText& text, std::vector<GlyphQuad>& out) {
    const int pixelSize = static_cast<int>(std::lround(text.sizePx));
    if (text.text.empty() || pixelSize < 1) {
        return;
    }
    const std::optional<LineMetrics> metrics = atlas.Metrics(text.face, pixelSize);
    if (!metrics) {
        return;
    }
    const Face font{atlas, text.face, pixelSize};
    const std::u32string codePoints = DecodeUtf8(text.text);
    const std::u32string_view all(codePoints);
    const auto lineCount = static_cast<float>(std::count(all.begin(), all.end(), U'\n') + 1);
    // The last line adds its height, not a full skip: three lines of height 20 and skip 24 take 20
    // + 2 * 24 = 68.
    const float blockHeight = metrics->height + (lineCount - 1.0f) * metrics->lineSkip;
    float top = std::round(text.rect.y + 0.5f * (text.rect.height - blockHeight));
    size_t start = 0;
    // The equality gives a trailing '\n' its empty last line, matching lineCount: "a\n" runs
    // twice, with start 0 and 2.
    while (start <= all.size()) {
        const size_t end = std::min(all.find(U'\n', start), all.size());
        const std::u32string_view line = all.substr(start, end - start);
        LayOutLine(font, line, text.rect, text.align, top, out);
        top += metrics->lineSkip;
        start = end + 1;
    }
}

}  // namespace Velmora::Platform
