#pragma once

#include <string>

namespace Velmora::Platform {
class SceneObject;
}
namespace Velmora::Engine {
class CollectView;
class InterfaceBuilder;
class OfficeView;
}  // namespace Velmora::Engine

namespace Velmora::App {

// The modal windows: a dim layer over everything and a panel in the middle, hidden until their
// show event. A collect window offers coins (offline earnings, golden package, level up) under the
// title of the text `titleKey`.
Engine::CollectView& BuildCollectWindow(Platform::SceneObject& canvas, const std::string& name,
                                        const std::string& showEvent, const char* titleKey,
                                        const Engine::InterfaceBuilder& builder);
// The office window: its three upgrade rows and a close button; a press on the dim layer closes it.
Engine::OfficeView& BuildOfficeWindow(Platform::SceneObject& canvas, const Engine::InterfaceBuilder& builder);

}  // namespace Velmora::App
