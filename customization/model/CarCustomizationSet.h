// A car's chosen preset id per customisation kind. Every kind always has an entry; an empty id means the kind
// is not chosen (the car then wears that kind's default).
#pragma once

#include <map>
#include <string>

#include "customization/model/CustomizationModule.h"

namespace Customization {
class CarCustomizationSet {
public:
    CarCustomizationSet();

    const std::string& GetValue(CustomizationModule key) const;
    void SetValue(CustomizationModule key, std::string value);
    std::string& operator[](CustomizationModule key) { return ids[key]; }
    const std::string& operator[](CustomizationModule key) const { return GetValue(key); }
    bool IsEmpty() const;

    std::map<CustomizationModule, std::string> ids;
};
}  // namespace Customization
