// platform/tween_material_shortcuts.h: tweens of a material's named float or colour ("_alpha", "_Color"), made
// by the given engine's tween engine over the getter/setter tween. The tween holds the material only weakly: once
// the material is gone it reads zero and writes nothing.
#pragma once

#include <memory>

#include "platform/color.h"
#include "platform/shader_properties.h"
#include "platform/tween_handle.h"

class Engine;
class Material;

Tween DOFloat(Engine& engine, const std::shared_ptr<Material>& material, PropertyId property, float endValue,
              float duration);
Tween DOColor(Engine& engine, const std::shared_ptr<Material>& material, PropertyId property, Color endValue,
              float duration);
