#pragma once

#include <cstdint>
#include <vector>

namespace Velmora::Platform {

// A RIFF WAVE image in memory: how the mixer takes synthesised samples and converts them to the
// device's rate and format.
class WavFile {
public:
    static std::vector<std::uint8_t> Mono16(const std::vector<std::int16_t>& samples, int sampleRate);
};

}  // namespace Velmora::Platform
