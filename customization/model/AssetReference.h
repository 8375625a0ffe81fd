// A reference from a preset to a part placed on a car (an extra mesh, an extra element, a neon element): the
// template's name and the asset pack it belongs to. It resolves when a template of that name is registered.
#pragma once

#include <string>

class GameObject;

namespace Customization {
struct AssetReference {
    std::string bundleName;
    std::string name;

    // The template's prototype, or null when the name is empty or no such template is registered.
    const GameObject* Resolve() const;
};
}  // namespace Customization
