/*
 * Decodes UTF-8 in one forward pass, replacing malformed input instead of failing. The lead byte
 * sets the expected length, continuation bytes add six bits each, and the finished value is
 * range-checked before it is kept.
 */
#include "platform/gl/Utf8.h"

namespace Velmora::Platform {
namespace {

// Length of the sequence a lead byte starts, 0 for a byte that cannot lead.
int SequenceLength(unsigned char lead) {
    if (lead < 0x80) {
        return 1;
    }
    // 0xC0 and 0xC1 could only start overlong forms of ASCII, so they cannot lead.
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        return 4;
    }
    return 0;
}

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Rejects overlong forms, surrogates and values past U+10FFFF.
bool IsValidScalar(char32_t value, int length) {
    // Indexed by sequence length: the smallest value that needs that many bytes.
    constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    return value >= kSmallest[length] && value <= 0x10FFFF && !(value >= 0xD800 && value <= 0xDFFF);
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string result;
    result.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = SequenceLength(lead);
        if (length == 1) {
            result.push_back(lead);
            ++i;
            continue;
        }
        // The mask keeps the lead's payload bits: for C3 A9, 0xC3 & 0x1F = 3, then 3 << 6 | 0x29 =
        // 0xE9.
        char32_t value = length == 0 ? 0 : lead & (0x7F >> length);
        int taken = 1;
        while (length > 0 && taken < length && i + taken < text.size() &&
               IsContinuation(static_cast<unsigned char>(text[i + taken]))) {
            value = (value << 6) | (static_cast<unsigned char>(text[i + taken]) & 0x3F);
            ++taken;
        }
        result.push_back(
            length > 0 && taken == length && IsValidScalar(value, length) ? value : kReplacementCharacter);
        // At least one byte is consumed, and a byte that broke the sequence is decoded afresh: E2
        // 41 gives U+FFFD, then 'A'.
        i += static_cast<size_t>(taken);
    }
    return result;
}

}  // namespace Velmora::Platform
