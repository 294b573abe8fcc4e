#include "catalogs/LevelLimit.h"

#include <algorithm>

#include <spdlog/spdlog.h>

namespace Velmora {

int BoundLevel(const std::string& key, int value, int lowest) {
    const int bounded = std::clamp(value, lowest, kMaxLevel);
    if (bounded != value) {
        spdlog::warn("stored value '{}' = {} is outside {}..{}; using {}", key, value, lowest, kMaxLevel,
                     bounded);
    }
    return bounded;
}

}  // namespace Velmora
