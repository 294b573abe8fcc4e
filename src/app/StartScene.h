#pragma once

namespace Velmora {
struct AdsContent;
struct Catalogs;
}

namespace Velmora::Platform {
class SceneObject;
class World;
}  // namespace Velmora::Platform

namespace Velmora::App {

// The two scenes the game starts with. The loading scene shows a progress bar while it loads the
// start scene on top of itself; the start scene holds the scene's container, its installers and
// the framework managers, all below one context object.
class StartScene {
public:
    static constexpr const char* LoadingSceneName = "Loading";
    static constexpr const char* StartSceneName = "Start";

    // Registers both scenes with the world's scenes, over catalogs already registered as resources.
    // `houseAds`: the desktop's house advertisements; otherwise the scripted headless network.
    static void Register(Platform::World& world, const Catalogs& catalogs, const AdsContent& ads,
                         bool houseAds);

private:
    static void BuildLoadingScene(Platform::World& world);
    static void BuildStartScene(Platform::World& world, const Catalogs& catalogs, const AdsContent& ads,
                                bool houseAds);
    static Platform::SceneObject& BuildAdsController(Platform::World& world, const AdsContent& ads,
                                                     bool houseAds);
};

}  // namespace Velmora::App
