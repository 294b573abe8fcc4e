#pragma once

#include "core/LevelManager.h"

namespace Velmora::Core {

// The base behaviour under its own name, for scenes that pick it.
class LevelManagerByFile : public LevelManager {};

}  // namespace Velmora::Core
