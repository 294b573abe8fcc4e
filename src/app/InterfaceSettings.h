#pragma once

namespace Velmora::Platform {
class SceneObject;
}
namespace Velmora::Engine {
class InterfaceBuilder;
class SettingsView;
}  // namespace Velmora::Engine

namespace Velmora::App {

// The settings window (sound, music and vibration switches, a close button; a press on the dim
// layer closes it too) and the gear on the top bar that opens it.
Engine::SettingsView& BuildSettingsWindow(Platform::SceneObject& canvas, Platform::SceneObject& topBar,
                                          const Engine::InterfaceBuilder& builder);

}  // namespace Velmora::App
