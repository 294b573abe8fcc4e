#pragma once

#include <array>
#include <filesystem>
#include <string_view>

namespace Velmora::Platform {

// The file of each interface face (indexed by FontFace), looked up in a ':'-separated list of
// folders; a missing face falls back to DejaVu Sans, and one with no file at all stays empty
// (logged), so its texts are not drawn.
std::array<std::filesystem::path, 2> FindFaceFiles(std::string_view folders);

}  // namespace Velmora::Platform
