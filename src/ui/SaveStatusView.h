#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace Velmora::Platform {
struct SaveRecovery;
class SceneObject;
}  // namespace Velmora::Platform

namespace Velmora::Engine {

// What the player is told about the save, over everything else: a notice with an OK button when
// the save was found damaged at start (what was restored, where the damaged file was kept), and
// a small banner above the bottom buttons for as long as the settings cannot be written. Builds its own canvas
// on the object it is added to; reads the world's settings store.
class SaveStatusView : public Platform::Component {
public:
    static constexpr const char* kBannerText = "Cannot save: your progress is kept until saving works again";

    // "Your save was damaged; restored the backup of 14:05, kept the damaged file as …", or the
    // fresh start without a usable backup.
    static std::string NoticeText(const Platform::SaveRecovery& recovery);

    void Start() override;
    void Update() override;

    bool BannerShown() const;
    bool NoticeShown() const;
    // The notice's text, empty when there is none.
    std::string Notice() const;
    // Closes the notice, as its OK button does.
    void CloseNotice();

private:
    void BuildBanner(Platform::SceneObject& canvas);
    void BuildNotice(Platform::SceneObject& canvas, const std::string& text);

    Platform::Ref<Platform::SceneObject> _banner;
    Platform::Ref<Platform::SceneObject> _notice;
    std::string _noticeText;
};

}  // namespace Velmora::Engine
