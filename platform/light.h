// platform/light.h: lights, lens flares and projectors as components. A light points along its object's
// forward; range and spot angle matter to point and spot lights only.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/color.h"
#include "platform/component.h"

// Only a shared_ptr to it is held below, and that can be stored, moved and released while the type
// is incomplete.
class Material;

enum class LightType { Directional, Point, Spot };
enum class LightShadows { None, Hard, Soft };
enum class LightShadowResolution { FromQualitySettings, Low, Medium, High, VeryHigh };

// Holds a light's settings as plain values. The inline setters store what they are given without
// clamping or notifying anything, so a caller that needs a sensible range must ensure it.
class Light final : public Component {
public:
    LightType type() const { return kind; }
    void SetType(LightType value) { kind = value; }
    Color color() const { return tint; }
    void SetColor(Color value) { tint = value; }
    float intensity() const { return strength; }
    void SetIntensity(float value) { strength = value; }
    float range() const { return reach; }
    void SetRange(float metres) { reach = metres; }
    // The default of 30 therefore reaches 15 degrees to each side of the forward axis.
    float spotAngle() const { return coneAngle; }   // degrees, the whole cone
    void SetSpotAngle(float degrees) { coneAngle = degrees; }
    std::uint32_t cullingMask() const { return mask; }
    // Replaces the whole mask. To drop one layer, combine it with the current value: cullingMask()
    // & ~LayerBit(2) turns 0xFFFFFFFF into 0xFFFFFFFB.
    void SetCullingMask(std::uint32_t value) { mask = value; }

    LightShadows shadows() const { return shadowType; }
    void SetShadows(LightShadows value) { shadowType = value; }
    LightShadowResolution shadowResolution() const { return resolution; }
    void SetShadowResolution(LightShadowResolution value) { resolution = value; }
    float shadowStrength() const { return shadowAmount; }   // 0..1
    // Readers of shadowStrength() expect 0..1, so any new code that writes shadowAmount has to
    // keep to that range.
    void SetShadowStrength(float value);
    float shadowBias() const { return bias; }
    void SetShadowBias(float value) { bias = value; }
    float shadowNormalBias() const { return normalBias; }
    void SetShadowNormalBias(float value) { normalBias = value; }
    float shadowNearPlane() const { return nearPlane; }
    void SetShadowNearPlane(float value) { nearPlane = value; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    LightType kind = LightType::Point;
    Color tint = Color::white();
    float strength = 1.0f;
    float reach = 10.0f;
    float coneAngle = 30.0f;
    // All 32 bits are set, so no layer is left out at the start.
    std::uint32_t mask = ~0u;
    LightShadows shadowType = LightShadows::None;
    LightShadowResolution resolution = LightShadowResolution::FromQualitySettings;
    float shadowAmount = 1.0f;
    float bias = 0.05f;
    float normalBias = 0.4f;
    float nearPlane = 0.2f;
};

// A glow drawn at its object's position, in the colour of the light on the same object (white without one),
// sized by its brightness; only cameras with a FlareLayer draw it.
class LensFlare final : public Component {
public:
    float brightness() const { return flareBrightness; }
    void SetBrightness(float value) { flareBrightness = value; }
    float fadeSpeed() const { return speed; }
    void SetFadeSpeed(float value) { speed = value; }

protected:
    // Light and LensFlare override this pair of hooks; Projector does not and keeps the behaviour
    // of Component.
    void OnEnable() override;
    void OnDisable() override;

private:
    float flareBrightness = 1.0f;
    float speed = 3.0f;
};

// Throws its material onto the geometry inside its frustum (blob shadows, headlight pools).
class Projector final : public Component {
public:
    // Refers to the held pointer itself, which is null until a material is set. Copy it if the
    // material must survive a later SetMaterial.
    const std::shared_ptr<Material>& material() const { return materialRef; }
    void SetMaterial(std::shared_ptr<Material> material) { materialRef = std::move(material); }
    float nearClipPlane() const { return nearClip; }
    // The two planes are stored independently and not compared, so a caller changing either one
    // has to keep near below far.
    void SetNearClipPlane(float value) { nearClip = value; }
    float farClipPlane() const { return farClip; }
    void SetFarClipPlane(float value) { farClip = value; }
    float aspectRatio() const { return aspect; }
    void SetAspectRatio(float value) { aspect = value; }
    float fieldOfView() const { return fov; }
    void SetFieldOfView(float degrees) { fov = degrees; }
    bool orthographic() const { return ortho; }
    // Changes neither fov nor orthoSize, so the setting of the other projection is still there
    // when switching back.
    void SetOrthographic(bool value) { ortho = value; }
    float orthographicSize() const { return orthoSize; }
    void SetOrthographicSize(float value) { orthoSize = value; }
    // The sense is opposite to Light's cullingMask: a set bit leaves a layer out. The default 0
    // ignores none, and LayerBit(3), which is 8, ignores layer 3 only.
    std::uint32_t ignoreLayers() const { return ignored; }
    void SetIgnoreLayers(std::uint32_t mask) { ignored = mask; }

private:
    std::shared_ptr<Material> materialRef;
    float nearClip = 0.1f;
    float farClip = 100.0f;
    float aspect = 1.0f;
    float fov = 60.0f;
    bool ortho = false;
    float orthoSize = 10.0f;
    std::uint32_t ignored = 0;
};
