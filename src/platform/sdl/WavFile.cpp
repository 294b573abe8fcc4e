#include "platform/sdl/WavFile.h"

#include <string_view>

namespace Velmora::Platform {
namespace {

void Append(std::vector<std::uint8_t>& out, std::string_view tag) {
    out.insert(out.end(), tag.begin(), tag.end());
}

void AppendLittleEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

}  // namespace

std::vector<std::uint8_t> WavFile::Mono16(const std::vector<std::int16_t>& samples, int sampleRate) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    Append(out, "RIFF");
    AppendLittleEndian(out, 36 + dataBytes, 4);
    Append(out, "WAVEfmt ");
    AppendLittleEndian(out, 16, 4);  // format chunk size
    AppendLittleEndian(out, 1, 2);   // PCM
    AppendLittleEndian(out, 1, 2);   // one channel
    AppendLittleEndian(out, static_cast<std::uint32_t>(sampleRate), 4);
    AppendLittleEndian(out, static_cast<std::uint32_t>(sampleRate) * 2, 4);  // bytes per second
    AppendLittleEndian(out, 2, 2);                                           // bytes per frame
    AppendLittleEndian(out, 16, 2);                                          // bits per sample
    Append(out, "data");
    AppendLittleEndian(out, dataBytes, 4);
    for (const std::int16_t sample : samples) {
        AppendLittleEndian(out, static_cast<std::uint16_t>(sample), 2);
    }
    return out;
}

}  // namespace Velmora::Platform
