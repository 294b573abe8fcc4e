/*
 * Combines a scene component with the level creator interface, adding nothing.
 */
#pragma once

#include "core/ILevelCreator.h"
#include "platform/Component.h"

namespace Velmora::Core {

class LevelCreator : public Platform::Component, public ILevelCreator {};

}  // namespace Velmora::Core
