#pragma once

#include <cstdint>

namespace Velmora::Platform {

// The world's clock. Game time runs at the time scale; during a fixed step DeltaTime() is the
// fixed delta, as components expect.
class GameTime {
public:
    static constexpr float kFixedDeltaTime = 0.02f;

    double Time() const { return _inFixedStep ? _fixedTime : _time; }
    float DeltaTime() const { return _inFixedStep ? _fixedDeltaTime : _deltaTime; }
    float FixedDeltaTime() const { return _fixedDeltaTime; }
    float UnscaledDeltaTime() const { return _unscaledDeltaTime; }
    double RealTime() const { return _realTime; }
    float TimeScale() const { return _timeScale; }
    void SetTimeScale(float scale) { _timeScale = scale < 0.0f ? 0.0f : scale; }
    std::uint64_t FrameCount() const { return _frameCount; }
    std::uint64_t FixedStepCount() const { return _fixedStepCount; }
    bool InFixedStep() const { return _inFixedStep; }

private:
    friend class World;

    double _time = 0.0;
    double _fixedTime = 0.0;
    double _realTime = 0.0;
    float _deltaTime = 0.0f;
    float _unscaledDeltaTime = 0.0f;
    float _fixedDeltaTime = kFixedDeltaTime;
    float _timeScale = 1.0f;
    std::uint64_t _frameCount = 0;
    std::uint64_t _fixedStepCount = 0;
    bool _inFixedStep = false;
};

}  // namespace Velmora::Platform
