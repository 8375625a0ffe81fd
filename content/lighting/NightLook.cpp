/*
 * Follows the switcher's blend after each frame's updates and writes it into the ambient light,
 * the glow colours and the night-only objects. Start applies plain day once, so a scene without a
 * switcher has a look too.
 */
#include "content/lighting/NightLook.h"

#include <cmath>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/material.h"
#include "platform/rendering.h"
#include "world/lighting/LerpUtils.h"
#include "world/lighting/LightMapGlobalSwitcherHD.h"

namespace {
constexpr float kSmallestChange = 0.001f;
}  // namespace

float NightLook::NightWeight(float lerpDayNight)
{
    // The first half of the blend counts as day; the rest is eased: 0.6 gives about 0.10, 0.75
    // gives 0.5.
    const float t = Mathf::Clamp01((lerpDayNight - 0.5f) * 2.0f);
    return t * t * (3.0f - 2.0f * t);
}

void NightLook::Start()
{
    lastBlend = -1.0f;
    Apply(0.0f, false);
}

// After the switcher's frame, so the look of this frame is the one drawn.
void NightLook::LateUpdate()
{
    const LightMapGlobalSwitcherHD* switcher = LightMapGlobalSwitcherHD::instance();
    if (!switcher) return;
    const float blend = switcher->LerpDayNight;
    // lastBlend moves only when a look is applied, so slow drift adds up until it passes the
    // threshold. The sunrise flag is compared separately, as it can flip while the blend stands
    // still.
    if (std::fabs(blend - lastBlend) <= kSmallestChange && switcher->isSunrise == lastSunrise) return;
    Apply(blend, switcher->isSunrise);
}

void NightLook::Apply(float lerpDayNight, bool sunrise)
{
    lastBlend = lerpDayNight;
    lastSunrise = sunrise;
    if (drivesAmbient) {
        if (RenderWorld* world = RenderWorld::Of(engine())) {
            // The middle colour is sunrise or afternoon, depending on the flag.
            world->settings().ambientLight =
                LerpUtils::Lerp3Colors(ambient[0], sunrise ? ambient[3] : ambient[1], ambient[2], lerpDayNight);
        }
    }
    const float night = NightWeight(lerpDayNight);
    for (const Glow& glow : glows) {
        if (glow.material) glow.material->SetColor(glow.property, Color::Lerp(glow.day, glow.night, night));
    }
    for (const Ref<GameObject>& object : nightOnly) {
        // One half is reached at blend 0.75, and objects that no longer exist are skipped.
        if (GameObject* present = object.get()) present->SetActive(night > 0.5f);
    }
}
