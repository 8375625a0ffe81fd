// A headless engine with a tween engine and one float to animate. Frames are 0.25 s, exact in binary, so
// tween times land on the expected values without rounding noise.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineHarness.h"
#include "platform/tween.h"

struct TweenFixture : ::testing::Test {
    static constexpr float kFrame = 0.25f;

    EngineHarness harness;
    TweenEngine& tweens = AddTweenEngine(harness.engine());
    float value = 0.0f;
    std::vector<std::string> journal;

    Tween FloatTween(float endValue, float duration)
    {
        return tweens.To([this] { return value; }, [this](float v) { value = v; }, endValue, duration);
    }
    Tween::Callback Note(std::string line)
    {
        return [this, line] { journal.push_back(line); };
    }
    void Step(int frames = 1) { harness.frames(frames, kFrame); }
};
