#pragma once

#include <string>

#include "core/IInterfaceManager.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace Velmora {
class InterfaceType;
class InterfaceTypesManager;
}  // namespace Velmora

namespace Velmora::Platform {
class Template;
}

namespace Velmora::Core {

class IInterfaceController;
class InterfaceInstaller;

// Picks the interface variant for the device, loads its template, places an instance under this
// object, installs its bindings into the scene's container and reports OnInterfaceLoaded after the
// instance's first frame.
class InterfaceManager : public Platform::Component, public IInterfaceManager {
public:
    static constexpr const char* DefaultStyle = "Default";
    static constexpr const char* NoModelError = "Ошибка загрузки InterfaceInstaller.";

    void Inject(Platform::Container& container) override;

    void Load() override;
    void ReloadInterface() override;
    // Both do nothing until an interface has been placed.
    void ReInjectInstaller() override;
    void UpdateUI() override;
    void SetContainer(Platform::Container& container) override;

    // Empty texts stand for the device's own values and the default style.
    void Load(std::string os, std::string model, std::string style);
    void LoadInterfaceType(const InterfaceType& type);

    std::string GetOS() const;
    std::string GetModel() const;
    std::string GetSaveStyle() const { return DefaultStyle; }

    Platform::Ref<InterfaceInstaller> CurrentInstaller() const { return _interfaceInstaller; }
    Platform::Ref<IInterfaceController> CurrentController() const { return _interfaceController; }

private:
    void OnTemplateLoaded(Platform::Template* interfaceTemplate, const std::string& templateName);
    void OnInstanceLoaded();
    Platform::Container& RequireContainer() const;

    Platform::Ref<InterfaceTypesManager> _interfaceTypesManager;
    Platform::Ref<IInterfaceController> _interfaceController;
    Platform::Container* _container = nullptr;
    Platform::Ref<InterfaceInstaller> _interfaceInstaller;
};

}  // namespace Velmora::Core
