#pragma once

namespace Velmora::Platform {
class SceneObject;
}

namespace Velmora::Core {

// A view that refreshes the values it shows.
class IUpdateUI {
public:
    virtual ~IUpdateUI() = default;

    virtual void UpdateUI() = 0;
    // The view's scene object: only views active in the scene are refreshed.
    virtual Platform::SceneObject& ViewObject() const = 0;
};

}  // namespace Velmora::Core
