/*
 * Picks an interface type for the device and style, instantiates its template and keeps the
 * resulting installer. Loading has two stages: the template callback creates the instance and
 * installs its bindings, then the installer's OnLoaded triggers injection, a refresh and
 * OnInterfaceLoaded. SetContainer has to run before a template arrives.
 */
#include "core/InterfaceManager.h"

#include <stdexcept>

#include <spdlog/spdlog.h>

#include "catalogs/InterfaceTypesManager.h"
#include "core/IInterfaceController.h"
#include "core/InterfaceInstaller.h"
#include "platform/Container.h"
#include "platform/Resources.h"
#include "platform/World.h"

namespace Velmora::Core {

void InterfaceManager::Inject(Platform::Container& container) {
    _interfaceTypesManager = container.Resolve<InterfaceTypesManager>();
    // Optional because the controller is bound by the interface's own installer, which does not
    // exist before the first load.
    _interfaceController = container.TryResolve<IInterfaceController>();
}

void InterfaceManager::SetContainer(Platform::Container& container) {
    _container = &container;
}

void InterfaceManager::Load() {
    Load({}, {}, {});
}

void InterfaceManager::ReloadInterface() {
    Load();
}

void InterfaceManager::Load(std::string os, std::string model, std::string style) {
    // Each empty argument is filled in separately, so a caller can force a style and still take
    // the system and model from the device.
    if (os.empty()) {
        os = GetOS();
    }
    if (model.empty()) {
        model = GetModel();
    }
    if (style.empty()) {
        style = GetSaveStyle();
    }
    const InterfaceType* type = _interfaceTypesManager->SelectType(os, model, style);
    // Thrown before LoadInterfaceType runs, so a failed selection leaves the current interface
    // standing.
    if (type == nullptr) {
        throw std::runtime_error(NoModelError);
    }
    LoadInterfaceType(*type);
}

void InterfaceManager::LoadInterfaceType(const InterfaceType& type) {
    // The previous interface is torn down before the new template is requested, and its controller
    // is dropped with it.
    if (_interfaceInstaller) {
        _interfaceInstaller->Destroy();
        _interfaceController = nullptr;
    }
    // The name travels with the callback so that a missing template can be named in the error.
    type.InstallerTemplate(
        [this, templateName = type.TemplateName()](Platform::Template* interfaceTemplate) {
            OnTemplateLoaded(interfaceTemplate, templateName);
        },
        *this);
}

void InterfaceManager::OnTemplateLoaded(Platform::Template* interfaceTemplate,
                                        const std::string& templateName) {
    if (interfaceTemplate == nullptr) {
        throw std::runtime_error("interface: no template named '" + templateName + "'");
    }
    Platform::SceneObject& instance = GetWorld().GetResources().Instantiate(*interfaceTemplate, &Owner());
    InterfaceInstaller& installer = InterfaceInstaller::InstallFromInstance(instance, RequireContainer());
    _interfaceInstaller = &installer;
    // OnLoaded fires from the installer's Start, so subscribing right after instantiation is early
    // enough to catch it.
    installer.OnLoaded.Subscribe(
        this, [this] { OnInstanceLoaded(); }, Token());
}

void InterfaceManager::OnInstanceLoaded() {
    Platform::Container& container = RequireContainer();
    // Injects the manager again to pick up the controller that the new installer has just bound.
    container.Inject(*this);
    _interfaceInstaller->ReInject();
    // Refreshing follows ReInject so that the views read their values from fresh dependencies.
    _interfaceInstaller->UpdateUI();
    spdlog::info("interface '{}' loaded", _interfaceInstaller->Owner().Name());
    OnInterfaceLoaded.Invoke();
}

void InterfaceManager::ReInjectInstaller() {
    // Does nothing while no interface is loaded.
    if (_interfaceInstaller) {
        _interfaceInstaller->ReInject();
    }
}

void InterfaceManager::UpdateUI() {
    if (_interfaceInstaller) {
        _interfaceInstaller->UpdateUI();
    }
}

std::string InterfaceManager::GetOS() const {
    return GetWorld().Backend().Device().OperatingSystem();
}

std::string InterfaceManager::GetModel() const {
    return GetWorld().Backend().Device().Model();
}

Platform::Container& InterfaceManager::RequireContainer() const {
    if (_container == nullptr) {
        throw std::logic_error("InterfaceManager: an interface was loaded before the container was set");
    }
    return *_container;
}

}  // namespace Velmora::Core
