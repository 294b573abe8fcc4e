/*
 * Declares a component that overrides one plugins-interface call and adds no state.
 */
#pragma once

#include "core/IPluginsManager.h"
#include "platform/Component.h"

namespace Velmora::Core {

class PluginsManager : public Platform::Component, public IPluginsManager {
public:
    void ReInjectInstaller() override;
};

}  // namespace Velmora::Core
