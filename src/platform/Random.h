#pragma once

#include <cstdint>

namespace Velmora::Platform {

// A seeded random source (xoshiro128**): the same seed gives the same game on every machine,
// which the standard library's distributions do not promise.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) { Seed(seed); }
    void Seed(std::uint64_t seed);
    std::uint32_t NextUInt();
    // A float in [0, 1].
    float Value();
    // A float in [min, max].
    float Range(float min, float max);
    // An int in [min, maxExclusive); min when the range is empty.
    int Range(int min, int maxExclusive);

private:
    std::uint32_t _state[4] = {};
};

}  // namespace Velmora::Platform
