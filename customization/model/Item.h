// One entry of a car's list of items of one customisation kind: the preset it names and its price tier.
#pragma once

#include <string>

namespace Customization {
class PresetDatabase;

class Item {
public:
    virtual ~Item() = default;

    // The display name of the item's preset; empty while unresolved.
    virtual std::string PresetName() const = 0;
    virtual std::string PresetID() const = 0;
    virtual void SetPresetID(std::string id) = 0;
    // Authoring: re-points the item to the preset of that name.
    virtual void UpdateItemReference(const std::string& presetName, const PresetDatabase* refCustomizationData) = 0;
    // Resolves the stored id to its preset record, when the database has one.
    virtual void UpdateContentsOnLoad(const PresetDatabase* refCustomizationData) = 0;
    // The stable hash of PresetID, computed on the first read and kept: a later id change does not alter it.
    int Hash() const;

    int tier = 0;                  // 0 marks the free default items
    int selectedPresetIndex = 0;   // for the authoring tools only
    bool previewing = false;

protected:
    Item() = default;
    Item(const Item&) = default;
    Item& operator=(const Item&) = default;

private:
    mutable int _hash = -1;   // -1: not computed yet
};
}  // namespace Customization
