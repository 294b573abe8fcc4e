#pragma once

namespace Velmora::Platform {
class SceneObject;
}
namespace Velmora::Engine {
class InterfaceBuilder;
class OfficeShop;
class ProductShop;
}  // namespace Velmora::Engine

namespace Velmora::App {

// The shops of the game screen: the office shop's four upgrade rows, the product shop with its
// row template, and the tab bar that opens either shop. The shop panels start hidden.
Engine::OfficeShop& BuildOfficeShop(Platform::SceneObject& parent, const Engine::InterfaceBuilder& builder);
Engine::ProductShop& BuildProductShop(Platform::SceneObject& parent, const Engine::InterfaceBuilder& builder);
void BuildShopTabs(Platform::SceneObject& parent, Engine::OfficeShop& officeShop,
                   Engine::ProductShop& productShop, const Engine::InterfaceBuilder& builder);

}  // namespace Velmora::App
