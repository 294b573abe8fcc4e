#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "platform/World.h"
#include "platform/null/NullBackend.h"

namespace Velmora::Testing {

// A world on the headless backend (1/60 s frames) for tests: step frames or seconds.
class TestWorld : public ::testing::Test {
protected:
    TestWorld() : world(std::make_unique<Platform::World>(backend)) {}

    Platform::SceneObject& Make(const char* name, Platform::SceneObject* parent = nullptr) {
        return world->CreateObject(name, parent);
    }
    void Frames(int count) { world->RunFrames(count); }
    void Seconds(double seconds) { world->RunSeconds(seconds); }

    Platform::NullBackend backend;
    std::unique_ptr<Platform::World> world;
};

}  // namespace Velmora::Testing
