#include "platform/material.h"
#include "platform/render_backend.h"
#include "platform/shader_globals.h"

namespace {

template <class Find>
auto Resolve(const DrawItem& item, const ShaderGlobals* globals, Find find) -> decltype(find(PropertySheet{}))
{
    if (item.properties) {
        if (auto value = find(item.properties->properties())) return value;
    }
    if (item.material) {
        if (auto value = find(item.material->properties())) return value;
        if (const auto& shader = item.material->shader()) {
            if (auto value = find(shader->defaults())) return value;
        }
    }
    if (globals) return find(globals->values());
    return std::nullopt;
}

}  // namespace

std::optional<Color> ResolveColor(const DrawItem& item, const ShaderGlobals* globals, PropertyId property)
{
    return Resolve(item, globals, [property](const PropertySheet& sheet) { return sheet.FindColor(property); });
}

std::optional<float> ResolveFloat(const DrawItem& item, const ShaderGlobals* globals, PropertyId property)
{
    return Resolve(item, globals, [property](const PropertySheet& sheet) { return sheet.FindFloat(property); });
}

std::optional<std::shared_ptr<Texture>> ResolveTexture(const DrawItem& item, const ShaderGlobals* globals,
                                                       PropertyId property)
{
    return Resolve(item, globals, [property](const PropertySheet& sheet) { return sheet.FindTexture(property); });
}
