/*
 * Fans a static fade call out to the registered instances, each of which moves its own colour
 * after its camera has rendered and draws it through one shared material. Awake adds the instance
 * to the list and creates the material if none exists yet. Starting a fade enables the component,
 * and a step that leaves the alpha at zero disables it again.
 */
#include "ui/animation/ZAV_Fade.h"

#include <algorithm>
#include <cmath>

#include "platform/rendering.h"

namespace {
// Compared with a squared length, so it stands for a distance of 0.00001 over the four channels
// together.
constexpr float kSettledDistanceSquared = 1e-10f;

float DistanceSquared(const Color& a, const Color& b)
{
    const Color d = a - b;
    return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a;
}
}  // namespace

void ZAV_Fade::Awake()
{
    const bool listed = std::any_of(instances.begin(), instances.end(),
                                    [this](const Ref<ZAV_Fade>& entry) { return entry.get() == this; });
    // A second entry for the same instance would make one static call start its fade twice.
    if (!listed) instances.emplace_back(*this);
    if (!fadeMaterial) {
        if (RenderWorld* world = RenderWorld::Of(engine())) {
            if (std::shared_ptr<Shader> shader = world->shaders().Find(kShaderName)) {
                fadeMaterial = std::make_shared<Material>(std::move(shader));
            }
        }
    }
    if (fadeMaterialColorID < 0) fadeMaterialColorID = PropertyToID(kColorProperty);
    // Stays off until OnStartFade switches it on.
    SetEnabled(false);
}

void ZAV_Fade::OnDestroy()
{
    // Also drops entries whose component is already gone.
    std::erase_if(instances, [this](const Ref<ZAV_Fade>& entry) { return !entry || entry.get() == this; });
}

void ZAV_Fade::Start(Color newColor, float duration)
{
    // Loops over a copy, so a change to the list during the calls cannot break the iteration.
    const std::vector<Ref<ZAV_Fade>> registered = instances;
    for (const Ref<ZAV_Fade>& fade : registered) {
        if (fade) fade->OnStartFade(newColor, duration);
    }
}

void ZAV_Fade::FadeIn(float time)
{
    // The zero duration sets the current colour at once, so the timed call below works out its
    // step from clear and not from whatever an earlier fade left.
    Start(Color::clear(), 0.0f);
    Start(Color::black(), time);
}

void ZAV_Fade::FadeOut(float time)
{
    Start(Color::black(), 0.0f);
    Start(Color::clear(), time);
}

void ZAV_Fade::OnStartFade(Color newColor, float duration)
{
    SetEnabled(true);
    if (duration > 0.0f) {
        targetColor = newColor;
        // Change per second: alpha 0 to 1 over 2 seconds gives 0.5.
        deltaColor = (newColor - currentColor) / duration;
        return;
    }
    currentColor = newColor;
}

bool ZAV_Fade::WithinOneStep(float deltaTime) const
{
    for (int channel = 0; channel < 4; ++channel) {
        const float left = std::fabs(currentColor[channel] - targetColor[channel]);
        // With alpha 0.9, target 1 and 0.5 per second, a frame of 0.25 seconds could move 0.125,
        // more than the 0.1 left, so this channel counts as arrived. One channel still further
        // away keeps the whole colour moving.
        if (left > std::fabs(deltaColor[channel]) * deltaTime) return false;
    }
    return true;
}

// A colour within rounding of its target, or within one step of it, lands on it exactly and the fade stops.
void ZAV_Fade::Step(float deltaTime)
{
    if (DistanceSquared(currentColor, targetColor) < kSettledDistanceSquared || WithinOneStep(deltaTime)) {
        currentColor = targetColor;
        deltaColor = Color::clear();
        return;
    }
    currentColor = currentColor + deltaColor * deltaTime;
}

void ZAV_Fade::OnPostRender()
{
    // Stepping before drawing means the frame that reaches the target already shows it. A fade
    // that ends opaque stays enabled and goes on being drawn.
    Step(engine().time().unscaledDeltaTime());
    RenderWorld* world = RenderWorld::Of(engine());
    if (currentColor.a > 0.0f && fadeMaterial && world) {
        fadeMaterial->SetColor(fadeMaterialColorID, currentColor);
        world->DrawFullScreenQuad(*fadeMaterial, 0);
        return;
    }
    SetEnabled(false);
}
