#pragma once

#include <glm/glm.hpp>

#include "economy/Money.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "ui/TextForReplace.h"

namespace Velmora::Platform {
class Camera;
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace Velmora::Platform

namespace Velmora::Engine {

class CoinView;

// The amount of a delivery floating over the truck: it rises and fades out, then removes itself.
// Its coin flies on to the counter on its own (CoinView).
class EarnedCoinsView : public Platform::Component {
public:
    // Authored configuration.
    Platform::Ref<Platform::RectTransform> _rt;  // the rising rectangle
    Platform::Ref<Platform::CanvasGroup> _canvasGroup;
    Platform::Ref<Engine::CoinView> _coinView;
    Platform::Ref<Platform::Text> _coinsText;  // its authored text is the pattern, with "{1}"
    float _duration = 1.0f;                    // seconds
    float _speed = 120.0f;                     // canvas units per second

    Engine::CoinView& CoinView() const { return *_coinView; }

    // The whole amount in plain digits: the floating amount is never abbreviated.
    void SetCoins(Money coins);
    void SetCamera(Platform::Ref<Platform::Camera> value) { _camera = std::move(value); }
    // Places the effect over a point of the scene, as the main camera sees it.
    void SetPosition(const glm::vec3& targetPosition);
    Platform::Routine MoveIe();
    void Run();

    void Awake() override;

private:
    TextForReplace _coinsTextForReplace;
    Platform::Ref<Platform::Camera> _camera;
};

}  // namespace Velmora::Engine
