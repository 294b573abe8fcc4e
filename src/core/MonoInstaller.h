#pragma once

#include "core/Installer.h"
#include "platform/Component.h"

namespace Velmora::Core {

// An installer that lives on a scene object.
class MonoInstaller : public Platform::Component, public Installer {};

}  // namespace Velmora::Core
