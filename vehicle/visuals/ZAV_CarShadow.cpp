/*
 * Turns shade and lamp light around the car into one number, shadowIntensity, and writes it as a
 * factor into the car's materials. Start gathers the renderers whose material has the property,
 * and SetFactor writes to just those. Update first applies the value left by the last frame, then
 * moves it for the next one, so a change shows a frame later and an overshoot is clamped before
 * use.
 */
#include "vehicle/visuals/ZAV_CarShadow.h"

#include <cmath>
#include <limits>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/layers.h"
#include "platform/physics.h"
#include "platform/shader_properties.h"
#include "vehicle/input/ZAV_CarInput.h"
#include "world/lighting/LightMapGlobalSwitcherHD.h"

namespace {

constexpr const char* kInGameShadow = "_InGameShadow";
constexpr float kCastLift = 1.5f;        // m above the car where the sun line starts
constexpr float kCastLength = 100.0f;
constexpr float kFadePerSpeed = 0.1f;    // intensity per second per read-out unit
constexpr float kMinFadeSpeed = 10.0f;
constexpr float kMaxFadeSpeed = 3000.0f;

bool NearlyEqual(float a, float b)
{
    // The tolerance scales with the values, about 5e-7 around 0.5. The tiny floor matters when
    // both are 0: the strict comparison would otherwise call them different.
    const float tolerance =
        Mathf::Max(1e-6f * Mathf::Max(Mathf::Abs(a), Mathf::Abs(b)), std::numeric_limits<float>::min() * 8.0f);
    return Mathf::Abs(a - b) < tolerance;
}

bool IsNightState(DayNightManagerHD::DayNightState state)
{
    using State = DayNightManagerHD::DayNightState;
    return state == State::AfternoonToNight || state == State::Night || state == State::NightToSunrise;
}

}   // namespace

void ZAV_CarShadow::Start()
{
    lightMapGlobalSwitcher = LightMapGlobalSwitcherHD::instance();
    carInput = GetComponentInParent<ZAV_CarInput>();
    otherRenderers.clear();
    for (Renderer* renderer : gameObject().GetComponentsInChildren<Renderer>(true)) {
        const auto material = renderer->sharedMaterial();
        if (material && material->HasProperty(kInGameShadow)) otherRenderers.emplace_back(renderer);
    }
    // Differs from the starting intensity of 0, so the first Update writes the factor instead of
    // taking it as unchanged.
    last_shadowIntensity = -1.0f;
}

void ZAV_CarShadow::Update()
{
    if (!lightMapGlobalSwitcher) return;
    const float dt = engine().time().deltaTime();
    currentSpeed = carInput ? carInput->Get_CurrentSpeed() : 0.0f;
    state = DayNightManagerHD::GetState();
    dayOrNight = forceNight || IsNightState(state);
    ApplyIntensity();
    const bool litAtNight = carLightState == CarLightState::Light && dayOrNight;
    if (!litAtNight) {
        SearchShadow(dt);
        return;
    }
    // The raw read-out: a car standing in a light zone keeps its light.
    shadowIntensity += dt * kFadePerSpeed * currentSpeed;
}

void ZAV_CarShadow::ApplyIntensity()
{
    shadowIntensity = Mathf::Clamp(shadowIntensity, -1.0f, 1.0f);
    if (NearlyEqual(shadowIntensity, last_shadowIntensity)) return;
    // Intensity 0 gives 1 and 1 gives 2, but everything from -0.4 down gives 0.6. A car long in
    // shade sits at -1, so at 1 per second it needs 0.6 s in the open before it visibly brightens.
    SetFactor(Mathf::Clamp(shadowIntensity + 1.0f, kMinimumShadowFactor, 2.0f));
    last_shadowIntensity = shadowIntensity;
}

void ZAV_CarShadow::SearchShadow(float deltaTime)
{
    currentSpeed = Mathf::Clamp(Mathf::Abs(currentSpeed), kMinFadeSpeed, kMaxFadeSpeed);
    const Vector3 start = transform().position() + Vector3::up() * kCastLift;
    const Vector3 end = start + lightMapGlobalSwitcher->GetLightDirection() * kCastLength;
    const std::uint32_t mask = LayerBit(layers_a) | LayerBit(layers_b) | LayerBit(layers_c) | LayerBit(layers_d);
    RaycastHit hit;
    // Trigger colliders on the four layers block the line too.
    if (Physics::Linecast(engine(), start, end, hit, mask, QueryTriggerInteraction::Collide)) {
        carLightState = CarLightState::Shadow;
        shadowIntensity -= deltaTime * kFadePerSpeed * currentSpeed;
        return;
    }
    carLightState = CarLightState::Neutral;
    ReturnTowardsNeutral(deltaTime);
}

void ZAV_CarShadow::ReturnTowardsNeutral(float deltaTime)
{
    const float step = deltaTime * kFadePerSpeed * currentSpeed;
    // With dt 0.02 and speed 10 the step is 0.02: 0.5 becomes 0.48, while 0.025 is within step +
    // 0.01 and snaps to 0. Without the snap the value could swing around 0 and keep rewriting the
    // materials.
    if (Mathf::Abs(shadowIntensity) > step + 0.01f) {
        shadowIntensity -= std::copysign(step, shadowIntensity);
        return;
    }
    shadowIntensity = 0.0f;
}

void ZAV_CarShadow::LightTriggerEnter(bool inside, bool forceLight)
{
    // Counting lets zones overlap: entering two and leaving one gives 1, so the state stays Light
    // until the second is left.
    numInsideLight += inside ? 1 : -1;
    if (numInsideLight < 0) {
        numInsideLight = 0;
        carLightState = CarLightState::Neutral;
    } else if (numInsideLight > 100) {
        numInsideLight = 100;
        carLightState = CarLightState::Light;
    } else {
        carLightState = numInsideLight > 0 ? CarLightState::Light : CarLightState::Neutral;
    }
    forceNight = forceLight;
}

void ZAV_CarShadow::OnDisable()
{
    // The materials keep the last factor written, so the neutral one goes back here.
    SetFactor(1.0f);
}

void ZAV_CarShadow::SetFactor(float factor)
{
    for (const Ref<Renderer>& renderer : otherRenderers) {
        Renderer* present = renderer.get();
        const auto material = present ? present->sharedMaterial() : nullptr;
        if (!material) continue;
        static const int inGameShadow = PropertyToID(kInGameShadow);   // ids last for the process
        material->SetFloat(inGameShadow, factor);
    }
}
