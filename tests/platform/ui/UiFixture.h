/*
 * Gives interface tests a fixed screen and short helpers that build canvases, rectangles, images
 * and buttons in the test's world. The helpers build on each other: a button is an image with a
 * component added, and an image is a rectangle with one added. Each returns the new component, and
 * its Owner() serves as the parent for the next level.
 */
#pragma once

#include <glm/glm.hpp>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "support/TestWorld.h"

namespace Velmora::Testing {

// A phone-shaped screen at half the reference resolution, and builders for interface trees.
class UiFixture : public TestWorld {
protected:
    // Both ratios to the 1080 x 1920 reference are 0.5, so the scale factor is 0.5 however width
    // and height are weighted.
    UiFixture() { backend.DeviceSettings().screenSize = {540, 960}; }

    // A screen overlay with the game's 1080 x 1920 reference: one canvas unit is half a pixel.
    Platform::Canvas& MakeCanvas(const char* name, int sortOrder = 0) {
        auto& object = Make(name);
        object.AddComponent<Platform::CanvasScaler>();
        auto& canvas = object.AddComponent<Platform::Canvas>();
        canvas.sortOrder = sortOrder;
        return canvas;
    }

    Platform::RectTransform& MakeRect(const char* name, Platform::SceneObject& parent,
                                      const glm::vec2& anchor, const glm::vec2& size,
                                      const glm::vec2& position = {}) {
        auto& rect = Make(name, &parent).AddComponent<Platform::RectTransform>();
        // The anchor is used as the pivot as well: {0, 1} puts the rectangle inside the parent's
        // top-left corner.
        rect.Anchor(anchor, size, position);
        return rect;
    }

    Platform::Image& MakeImage(const char* name, Platform::SceneObject& parent, const glm::vec2& anchor,
                               const glm::vec2& size, const glm::vec2& position = {}) {
        return MakeRect(name, parent, anchor, size, position).Owner().AddComponent<Platform::Image>();
    }

    Platform::Button& MakeButton(const char* name, Platform::SceneObject& parent, const glm::vec2& anchor,
                                 const glm::vec2& size, int& clicks) {
        auto& button = MakeImage(name, parent, anchor, size).Owner().AddComponent<Platform::Button>();
        // The counter is captured by reference, so it has to outlive any click that can still
        // arrive.
        button.OnClick.Subscribe(&button, [&clicks] { ++clicks; });
        return button;
    }

    Platform::UiSystem& Ui() { return Platform::UiSystem::Of(*world); }
};

}  // namespace Velmora::Testing
