#pragma once

#include <string>
#include <string_view>

namespace Velmora::Platform {

inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

// Decodes UTF-8; each malformed or truncated sequence becomes one U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace Velmora::Platform
