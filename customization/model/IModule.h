// What the inventory tools do with any of a car's nine item lists.
#pragma once

#include <string>
#include <vector>

namespace Customization {
class PresetDatabase;

class IModule {
public:
    virtual ~IModule() = default;
    virtual int Count() const = 0;
    virtual bool IsEmpty() const = 0;
    virtual void Clear() = 0;
    virtual std::string Name() const = 0;
    virtual void RemoveItem(const std::string& presetName) = 0;
    virtual void SwapItems(const PresetDatabase* refCustomizationData, int firstIndex, int secondIndex) = 0;
    virtual void AddDefaultItem(const PresetDatabase* refCustomizationData) = 0;
    virtual void SaveChanges() = 0;
    virtual int SavedCount() const = 0;
    virtual std::vector<std::string> GetItemIDs(bool ordered) const = 0;
};
}  // namespace Customization
