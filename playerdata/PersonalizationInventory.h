// The bought items of one customisation kind of one car. Its only saved form is JSON text:
// {"onlyserializable_items":[{"id":"...","state":"owned"},...]} with no blanks; every change raises jsonUpdated
// with the new text, which the car record stores.
#pragma once

#include <string>
#include <vector>

#include "platform/event.h"

class PersonalizationInventory {
public:
    struct Item {
        std::string id;
        std::string state;

        template <class V>
        void Fields(V& v)
        {
            v("id", id);
            v("state", state);
        }
    };

    // An empty or missing text, and text that is not an inventory, give an empty inventory.
    static PersonalizationInventory FromJson(const std::string& json);

    // Nothing for an empty id; an id already held gets the new state, a new id is appended.
    void AddItem(const std::string& id, const std::string& state);
    void RemoveItem(const std::string& id);
    bool HasItem(const std::string& id) const;
    std::string GetItemState(const std::string& id) const;   // the empty string when absent
    const Item& IndexItem(int index) const { return items.at(static_cast<std::size_t>(index)); }
    int Count() const { return static_cast<int>(items.size()); }
    // Refreshes the saved form from the working list and raises jsonUpdated with it.
    void ToJson();
    std::string JsonText() const;

    Event<std::string> jsonUpdated;
    std::vector<Item> onlyserializable_items;
    std::vector<Item> items;

    template <class V>
    void Fields(V& v)
    {
        v("onlyserializable_items", onlyserializable_items);
        v.NotSerialized("items", items);
    }
};
