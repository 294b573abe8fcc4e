#pragma once

#include <string>

#include "platform/Ref.h"

namespace Velmora::Platform {
class Button;
class SceneObject;
class Text;
}  // namespace Velmora::Platform
namespace Velmora::Engine {
class CollectView;
class InterfaceBuilder;
class LevelUpOpensView;
class OfficeView;
}  // namespace Velmora::Engine

namespace Velmora::App {

// A modal window: a dim layer over everything, a panel of `height` in the middle, shown by
// `showEvent`; `panel` receives the panel.
Platform::SceneObject& WindowNode(Platform::SceneObject& canvas, const std::string& name,
                                  const std::string& showEvent, float height,
                                  const Engine::InterfaceBuilder& builder, Platform::SceneObject*& panel);
// The title across the top of a window's panel; `label` receives its text when given.
void WindowTitle(Platform::SceneObject& panel, const std::string& text,
                 const Engine::InterfaceBuilder& builder, Platform::Ref<Platform::Text>* label = nullptr);
// A press on `button` closes the window on top ("General - Back").
void AddBackOnClick(Platform::SceneObject& node, Platform::Button& button);

// The modal windows: a dim layer over everything and a panel in the middle, hidden until their
// show event. A collect window offers coins (offline earnings, golden package, level up) under the
// title of the text `titleKey`.
Engine::CollectView& BuildCollectWindow(Platform::SceneObject& canvas, const std::string& name,
                                        const std::string& showEvent, const char* titleKey,
                                        const Engine::InterfaceBuilder& builder);
// A line under a collect window's title (the offline window's time away).
Platform::Text& AddWindowSubtitle(Engine::CollectView& view, const std::string& text,
                                  const Engine::InterfaceBuilder& builder);
// The level-up window's line of what the new level opens.
Engine::LevelUpOpensView& AddLevelUpOpens(Engine::CollectView& view, const Engine::InterfaceBuilder& builder);
// The office window: its three upgrade rows and a close button; a press on the dim layer closes it.
Engine::OfficeView& BuildOfficeWindow(Platform::SceneObject& canvas, const Engine::InterfaceBuilder& builder);

}  // namespace Velmora::App
