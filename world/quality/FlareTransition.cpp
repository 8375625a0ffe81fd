/*
 * Blends lens flares by the position in the day cycle. Awake records their authored values, the
 * profile handler decides whether the sun flare is allowed, and Update blends only while it is.
 * That permission is static, so all instances share it. Brightness is computed from the recorded
 * defaults each frame, so scaling does not build up.
 */
#include "world/quality/FlareTransition.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "frame/TimeManager.h"
#include "platform/game_object.h"
#include "world/lighting/LightMapGlobalSwitcherHD.h"
#include "world/quality/FlareModule.h"
#include "world/quality/PerformanceManager.h"

namespace {

// Has to run before UpdateFlares writes to the flare, or a scaled brightness would be taken for
// the default.
void Remember(FlareTransition::FlareCfg& cfg)
{
    if (const LensFlare* flare = cfg.lensFlare.get()) {
        cfg.defaultBrightness = flare->brightness();
        cfg.defaultFadeSpeed = flare->fadeSpeed();
    }
}

void SetActive(const FlareTransition::FlareCfg& cfg, bool active)
{
    LensFlare* flare = cfg.lensFlare.get();
    // The check avoids redundant switching, as the blend calls this for all four flares each
    // frame.
    if (flare && flare->gameObject().activeSelf() != active) flare->gameObject().SetActive(active);
}

}  // namespace

void FlareTransition::Awake()
{
    for (FlareCfg* cfg : {&dayFlare, &afternoonFlare, &nightFlare, &sunriseFlare}) Remember(*cfg);
    // Copied after Remember so the defaults come along. The order is the cycle's, as UpdateFlares
    // uses the quarter as index.
    flares = {dayFlare, afternoonFlare, nightFlare, sunriseFlare};
}

void FlareTransition::Start()
{
    OnPerformanceProfileChanged();
    OnShouldLoadFlaresChanged(_shouldLoadFlares);
}

void FlareTransition::OnEnable()
{
    PerformanceManager::OnPerformanceProfileChanged.Add(this, &FlareTransition::OnPerformanceProfileChanged);
}

void FlareTransition::OnDisable()
{
    PerformanceManager::OnPerformanceProfileChanged.Remove(this, &FlareTransition::OnPerformanceProfileChanged);
}

// The setup's selection is not consulted: the first module that is exactly a FlareModule decides.
void FlareTransition::OnPerformanceProfileChanged()
{
    const PerformanceManager* manager = PerformanceManager::instance();
    const Profile* profile = manager ? manager->GetActualProfile() : nullptr;
    _shouldLoadFlares = false;
    if (profile) {
        const auto found = std::find_if(profile->modules.begin(), profile->modules.end(), [](const auto& module) {
            // The exact type match passes over derived classes and makes the cast below valid.
            return module && typeid(*module) == typeid(FlareModule);
        });
        if (found != profile->modules.end()) _shouldLoadFlares = static_cast<const FlareModule&>(**found).sunFlareEnabled;
    }
    OnShouldLoadFlaresChanged(_shouldLoadFlares);
}

void FlareTransition::OnShouldLoadFlaresChanged(bool shouldLoad)
{
    // Nothing to switch on here; the next Update activates the flares its position needs.
    if (shouldLoad) return;
    for (const FlareCfg& cfg : flares) SetActive(cfg, false);
}

void FlareTransition::Update()
{
    if (!_shouldLoadFlares) return;
    const LightMapGlobalSwitcherHD* switcher = LightMapGlobalSwitcherHD::instance();
    if (!switcher) return;
    UpdateFlares(switcher->LerpDayNighNormalized, TimeManager::TimeScale());
}

void FlareTransition::UpdateFlares(float n, float timeScale)
{
    const float a = 4.0f * n;
    const bool onALook = n == 0.0f || n == 0.25f || n == 0.5f || n == 0.75f;
    // On an exact quarter one flare shines alone. Otherwise n = 0.3 gives a = 1.2, current 1 and
    // next 2, with t = 0.2: afternoon at 80 %, night at 20 %. At n = 1, current is 3 and t is 1,
    // so day shines fully.
    const int current = onALook ? static_cast<int>(std::floor(a)) : std::clamp(static_cast<int>(std::ceil(a)) - 1, 0, 3);
    currentFlareIndex = current;
    toFlareIndex = onALook ? -1 : (current + 1) % 4;
    const float t = a - static_cast<float>(current);
    for (int i = 0; i < 4; ++i) {
        SetActive(flares[static_cast<std::size_t>(i)], i == currentFlareIndex || i == toFlareIndex);
    }
    const auto shine = [timeScale](const FlareCfg& cfg, float share) {
        LensFlare* flare = cfg.lensFlare.get();
        if (!flare) return;
        flare->SetBrightness(std::clamp(share, 0.0f, 1.0f) * cfg.defaultBrightness);
        // A stopped clock would divide by zero, so it gets the largest float. At scale 2 a default
        // of 6 becomes 3.
        flare->SetFadeSpeed(timeScale <= 0.0f ? std::numeric_limits<float>::max() : cfg.defaultFadeSpeed / timeScale);
    };
    shine(flares[static_cast<std::size_t>(current)], 1.0f - t);
    if (toFlareIndex >= 0) shine(flares[static_cast<std::size_t>(toFlareIndex)], t);
}
