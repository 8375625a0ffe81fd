// One car's stored list of items of one customisation kind, as the running game reads it. The authoring
// tools' working copy comes with the inventory tools.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

namespace Customization {
template <class T>
class Module {
public:
    virtual ~Module() = default;

    std::vector<T> GetSavedItems() const { return savedItems; }
    int SavedCount() const { return static_cast<int>(savedItems.size()); }

    // Stored order, or the workshop's order: highest tier first, and within a tier the item stored last first.
    virtual std::vector<std::string> GetItemIDs(bool ordered) const
    {
        std::vector<T> items = savedItems;
        if (ordered) {
            std::reverse(items.begin(), items.end());
            std::stable_sort(items.begin(), items.end(), [](const T& a, const T& b) { return a.tier > b.tier; });
        }
        std::vector<std::string> ids;
        ids.reserve(items.size());
        for (const T& item : items) ids.push_back(item.PresetID());
        return ids;
    }

    // The first stored item of tier 0, or none.
    const T* GetDefaultItem() const
    {
        const auto found = std::find_if(savedItems.begin(), savedItems.end(), [](const T& i) { return i.tier == 0; });
        return found == savedItems.end() ? nullptr : &*found;
    }

    // Replaces the first stored item with the same preset id in place, or appends.
    void AddItem(T anItem)
    {
        const std::string id = anItem.PresetID();
        const auto found = std::find_if(savedItems.begin(), savedItems.end(),
                                        [&](const T& stored) { return stored.PresetID() == id; });
        if (found != savedItems.end()) *found = std::move(anItem);
        else savedItems.push_back(std::move(anItem));
    }

    std::vector<T> savedItems;
};
}  // namespace Customization
