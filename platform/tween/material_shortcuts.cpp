/*
 * Animates a float or colour property of a material by wrapping its reads and writes as the getter
 * and setter of an ordinary tween. The material is held weakly, so an animation does not keep it
 * alive.
 */
#include "platform/tween_material_shortcuts.h"

#include "platform/material.h"
#include "platform/tween.h"

namespace {

template <class V, class Read, class Write>
Tween MaterialTween(Engine& engine, const std::shared_ptr<Material>& material, Read read, Write write, V endValue,
                    float duration)
{
    const std::weak_ptr<Material> held = material;
    auto getter = [held, read] {
        const std::shared_ptr<Material> live = held.lock();
        // With the material gone, reads give a default value and writes do nothing; nothing here
        // ends the tween.
        return live ? read(*live) : V{};
    };
    auto setter = [held, write](V value) {
        if (const std::shared_ptr<Material> live = held.lock()) write(*live, value);
    };
    return Tweens(engine).To(getter, setter, endValue, duration);
}

}  // namespace

Tween DOFloat(Engine& engine, const std::shared_ptr<Material>& material, PropertyId property, float endValue,
              float duration)
{
    // The property is captured by value because the tween calls these lambdas after this function
    // has returned.
    return MaterialTween<float>(
        engine, material, [property](const Material& m) { return m.GetFloat(property); },
        [property](Material& m, float value) { m.SetFloat(property, value); }, endValue, duration);
}

Tween DOColor(Engine& engine, const std::shared_ptr<Material>& material, PropertyId property, Color endValue,
              float duration)
{
    return MaterialTween<Color>(
        engine, material, [property](const Material& m) { return m.GetColor(property); },
        [property](Material& m, Color value) { m.SetColor(property, value); }, endValue, duration);
}
