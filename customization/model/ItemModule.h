// One car's list of items of one customisation kind. The stored list (savedItems) is what the running game reads
// and what the remote rows change; the working copy (items) is built once from it for the inventory tools, and
// every editing operation that changes the copy writes it back over the stored list.
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "customization/model/IModule.h"

namespace Customization {
template <class T>
class ItemModule : public IModule {
public:
    std::vector<T> GetSavedItems() const { return savedItems; }
    int SavedCount() const override { return static_cast<int>(savedItems.size()); }

    // Stored order, or the workshop's order: highest tier first, and within a tier the item stored last first.
    std::vector<std::string> GetItemIDs(bool ordered) const override
    {
        std::vector<const T*> order;
        order.reserve(savedItems.size());
        for (const T& item : savedItems) order.push_back(&item);
        if (ordered) {
            std::reverse(order.begin(), order.end());
            std::stable_sort(order.begin(), order.end(), [](const T* a, const T* b) { return a->tier > b->tier; });
        }
        std::vector<std::string> ids;
        ids.reserve(order.size());
        for (const T* item : order) ids.push_back(item->PresetID());
        return ids;
    }

    // The first stored item of tier 0, or none.
    const T* GetDefaultItem() const
    {
        const auto found = std::find_if(savedItems.begin(), savedItems.end(), [](const T& i) { return i.tier == 0; });
        return found == savedItems.end() ? nullptr : &*found;
    }

    // Replaces the first stored item with the same preset id in place, or appends. The working copy stays.
    void AddItem(T anItem)
    {
        const std::string id = anItem.PresetID();
        const auto found = std::find_if(savedItems.begin(), savedItems.end(),
                                        [&](const T& stored) { return stored.PresetID() == id; });
        if (found != savedItems.end()) *found = std::move(anItem);
        else savedItems.push_back(std::move(anItem));
    }

    // Builds the working copy once, resolving the stored items against the database when one is given.
    void Init(const PresetDatabase* db)
    {
        if (initialized) return;
        if (!items) {
            if (db) {
                for (T& item : savedItems) item.UpdateContentsOnLoad(db);
            }
            items = savedItems;
        }
        initialized = true;
    }

    int Count() const override { return items ? static_cast<int>(items->size()) : 0; }
    bool IsEmpty() const override { return Count() == 0; }
    std::vector<T> GetItems(const PresetDatabase* db)
    {
        Init(db);
        return *items;
    }
    void Clear() override
    {
        Init(nullptr);
        items->clear();
        StoreItemsAsset();
    }
    void RemoveItem(const std::string& presetName) override
    {
        if (!items) return;
        const auto found = std::find_if(items->begin(), items->end(), [&](const T& i) { return i.PresetName() == presetName; });
        if (found == items->end()) return;
        items->erase(found);
        StoreItemsAsset();
    }
    // Removes that very item of the working copy.
    void RemoveItem(const T* anItem)
    {
        Init(nullptr);
        const auto found = std::find_if(items->begin(), items->end(), [&](const T& i) { return &i == anItem; });
        if (found == items->end()) return;
        items->erase(found);
        StoreItemsAsset();
    }
    // Moves the item at firstIndex to secondIndex.
    void SwapItems(const PresetDatabase* db, int firstIndex, int secondIndex) override
    {
        Init(db);
        const int count = Count();
        if (firstIndex < 0 || secondIndex < 0 || firstIndex == secondIndex || firstIndex >= count || secondIndex >= count) return;
        T moved = (*items)[static_cast<std::size_t>(firstIndex)];
        items->erase(items->begin() + firstIndex);
        items->insert(items->begin() + secondIndex, std::move(moved));
        StoreItemsAsset();
    }
    void SaveItems(std::vector<T> newItems)
    {
        Init(nullptr);
        items = std::move(newItems);
        StoreItemsAsset();
    }
    void SaveChanges() override { StoreItemsAsset(); }

    // The preset names refItem may switch to: every name no other item of the working copy uses.
    std::vector<std::string> SelectableList(const PresetDatabase* db, T* refItem)
    {
        std::vector<std::string> names = AvailablePresets(db);
        if (names.empty()) return names;
        const std::string refName = refItem ? refItem->PresetName() : std::string();
        for (const T& item : items ? *items : std::vector<T>{}) {
            const std::string name = item.PresetName();
            if (name == refName) continue;
            const auto used = std::find(names.begin(), names.end(), name);
            if (used != names.end()) names.erase(used);
        }
        if (refItem) {
            const auto at = std::find(names.begin(), names.end(), refName);
            refItem->selectedPresetIndex = at == names.end() ? -1 : static_cast<int>(at - names.begin());
        }
        return names;
    }

    // Appends the first preset the working copy does not use yet.
    void AddDefaultItem(const PresetDatabase* db) override
    {
        Init(db);
        std::vector<std::string> names = AvailablePresets(db);
        for (const T& item : *items) {
            const auto used = std::find(names.begin(), names.end(), item.PresetName());
            if (used != names.end()) names.erase(used);
        }
        if (names.empty()) return;
        std::optional<T> added = GetFirstAvailableItem(names.front(), db);
        if (!added) return;
        const std::string id = added->PresetID();
        if (std::any_of(items->begin(), items->end(), [&](const T& i) { return i.PresetID() == id; })) return;
        items->push_back(std::move(*added));
        StoreItemsAsset();
    }

    virtual std::vector<std::string> AvailablePresets(const PresetDatabase* db) const = 0;
    virtual std::optional<T> GetFirstAvailableItem(const std::string& presetName, const PresetDatabase* db) = 0;

    void StoreItemsAsset()
    {
        if (items) savedItems = *items;
    }

    std::vector<T> savedItems;
    bool initialized = false;
    std::optional<std::vector<T>> items;
};
}  // namespace Customization
