#pragma once

#include <memory>

#include "core/IInstallerUI.h"
#include "core/IUpdateUI.h"
#include "economy/Money.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Template.h"
#include "ui/TextForReplace.h"

namespace Velmora::Platform {
class RectTransform;
class Text;
}  // namespace Velmora::Platform

namespace Velmora::Engine {

class BusinessOwner;

// The coin counter of the top bar, and the burst played when flying coins arrive at its icon.
class CoinsView : public Platform::Component, public Core::IInstallerUI, public Core::IUpdateUI {
public:
    // Authored configuration.
    Platform::Ref<Platform::Text> _coinsText;        // its authored text is the pattern, with "{1}"
    Platform::Ref<Platform::RectTransform> _iconRt;  // where flying coins go
    std::shared_ptr<const Platform::Template> _addedCoinEffectTemplate;

    const Platform::Ref<Platform::RectTransform>& IconRt() const { return _iconRt; }

    void InstallBindings(Platform::Container& container) override;
    void ReInjectInstaller(Platform::Container& container) override;
    void UpdateUI() override;
    Platform::SceneObject& ViewObject() const override { return Owner(); }

    // The argument is ignored: the text shows the balance as it is now.
    void OnChangedCoins(Money coins);
    void UpdateCoinsText();
    void RunAddedCoinEffect();

    void Inject(Platform::Container& container) override;
    void Awake() override;
    void OnDestroy() override;

private:
    TextForReplace _coinsTextForReplace;
    Platform::Ref<BusinessOwner> _businessOwner;
};

}  // namespace Velmora::Engine
