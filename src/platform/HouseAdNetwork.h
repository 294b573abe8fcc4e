#pragma once

#include "platform/Ref.h"
#include "platform/SimulatedAdNetwork.h"

namespace Velmora::Platform {

class Button;
class SceneObject;
class Text;

// The desktop's ad network: our own house advertisements. A rewarded showing covers the screen
// with an advertisement for the game drawn in its own colours and shapes, counts down a few
// seconds, then pays and offers a close button; closing it earlier pays nothing. The game keeps
// running beneath it. The banner is a small strip at the bottom of the screen. Everything is built
// with the interface kit, so the same network runs headless too.
class HouseAdNetwork : public SimulatedAdNetwork {
public:
    static constexpr int kSortOrder = 500;  // above every game canvas and the loading screen
    // The banner draws under the game's canvases, which keep its room free, so that a window and
    // its dimming cover it as they cover the rest of the screen.
    static constexpr int kBannerSortOrder = -1;

    // The player's close press (the close button calls it too).
    void Close();
    // How long the running showing still counts down; 0 once the reward is earned.
    float CountdownLeft() const { return _countdownLeft; }
    bool CloseButtonShown() const;
    Button* CloseButton() const { return _closeButton.Get(); }

    void Update() override;
    void OnDestroy() override;

protected:
    void Present() override;
    void BannerVisibilityChanged() override;

private:
    void BuildAdvertisement();
    void BuildBanner();
    void UpdateCountdownText();

    Ref<SceneObject> _advertisement;
    Ref<SceneObject> _banner;
    Ref<Text> _countdownText;
    Ref<Button> _closeButton;
    Ref<Text> _closeText;
    float _countdownLeft = 0.0f;
};

}  // namespace Velmora::Platform
