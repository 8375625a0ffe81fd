// Which lights a draw adds up and which light's shadow map a view draws.
#include <gtest/gtest.h>

#include "platform/layers.h"
#include "platform/light.h"
#include "platform/render_settings.h"
#include "platform/rendering/pixel_lights.h"

namespace {

LightItem Sun(float intensity, LightShadows shadows = LightShadows::None)
{
    LightItem light;
    light.type = LightType::Directional;
    light.intensity = intensity;
    light.shadows = shadows;
    return light;
}

LightItem Lamp(float x, float range = 5.0f, std::uint32_t mask = ~0u)
{
    LightItem light;
    light.type = LightType::Point;
    light.position = {x, 0, 0};
    light.range = range;
    light.cullingMask = mask;
    return light;
}

std::vector<int> Used(const std::array<int, rendering::kMaxPixelLights>& picked)
{
    std::vector<int> used;
    for (int index : picked) {
        if (index >= 0) used.push_back(index);
    }
    return used;
}

}  // namespace

TEST(PixelLights, TheStrongestSunFirstThenOtherSunsThenTheNearestLampsUpToTheCount)
{
    const std::vector<LightItem> lights = {Lamp(4), Sun(0.5f), Lamp(1), Sun(1.0f), Lamp(2, 5, ~LayerBit(3)),
                                           Lamp(20)};
    struct Case {
        int layer;
        float radius;
        int count;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {0, 0, 8, {3, 1, 2, 4, 0}},   // the far lamp's range does not reach
        {0, 0, 3, {3, 1, 2}},
        {3, 0, 8, {3, 1, 2, 0}},      // the lamp at 2 m leaves layer 3 out
        {0, 15, 8, {3, 1, 2, 4, 0, 5}},   // a large object reaches into the far lamp's range
        {0, 0, 0, {3}},               // the main sun always lights
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Used(rendering::PickPixelLights(lights, c.layer, {}, c.radius, c.count)), c.expected)
            << "layer " << c.layer << ", count " << c.count;
    }
    EXPECT_TRUE(Used(rendering::PickPixelLights({}, 0, {}, 0, 4)).empty());
    EXPECT_TRUE(Used(rendering::PickPixelLights(std::vector<LightItem>{Lamp(1)}, 0, {}, 0, 0)).empty());
}

TEST(PixelLights, TheShadowLightIsTheStrongestCastingSunWhenTheSettingsAllowShadows)
{
    const std::vector<LightItem> lights = {Sun(2.0f), Sun(0.5f, LightShadows::Hard), Sun(0.8f, LightShadows::Soft),
                                           Lamp(1)};
    QualitySettings quality;
    EXPECT_EQ(rendering::ShadowLightIndex(lights, quality), 2);
    quality.shadows = ShadowQuality::Disable;
    EXPECT_EQ(rendering::ShadowLightIndex(lights, quality), -1);
    quality.shadows = ShadowQuality::HardOnly;
    quality.shadowDistance = 0;
    EXPECT_EQ(rendering::ShadowLightIndex(lights, quality), -1);
    quality.shadowDistance = 50;
    EXPECT_EQ(rendering::ShadowLightIndex(std::vector<LightItem>{Sun(1)}, quality), -1);

    LightItem sun = Sun(1, LightShadows::Soft);
    quality.shadowResolution = ShadowResolution::High;
    EXPECT_EQ(rendering::ShadowMapSize(sun, quality), 2048);
    sun.shadowResolution = LightShadowResolution::Low;
    EXPECT_EQ(rendering::ShadowMapSize(sun, quality), 512);
}

// Points in the covered square in front of the camera land inside the sun's clip volume; points behind the camera
// beyond the square fall outside.
TEST(PixelLights, TheShadowVolumeCoversTheDistanceInFrontOfTheCamera)
{
    const Matrix4x4 clip = rendering::ShadowViewProjection({1, -1, 0}, {0, 2, 0}, {0, 0, 1}, 100.0f);
    const auto inside = [&clip](const Vector3& point) {
        const Vector3 ndc = clip.MultiplyPoint(point);
        return std::abs(ndc.x) <= 1 && std::abs(ndc.y) <= 1 && std::abs(ndc.z) <= 1;
    };
    EXPECT_TRUE(inside({0, 0, 5}));
    EXPECT_TRUE(inside({0, 0, 95}));
    EXPECT_TRUE(inside({0, 60, 50}));   // a tall caster above the square
    EXPECT_FALSE(inside({0, 0, -40}));
}
