/*
 * Keeps a working list of items and a separate list that is the one written to JSON. Loading
 * copies the saved list into the working one; each change copies it back and raises the new text.
 */
#include "playerdata/PersonalizationInventory.h"

#include <algorithm>

#include "platform/json.h"

PersonalizationInventory PersonalizationInventory::FromJson(const std::string& json)
{
    PersonalizationInventory inventory;
    if (json.empty()) return inventory;
    // The leading :: is needed because the static member of the same name hides the global reader.
    JsonRead<PersonalizationInventory> read = ::FromJson<PersonalizationInventory>(json);
    if (!read.value) return inventory;
    inventory.items = read.value->onlyserializable_items;
    return inventory;
}

void PersonalizationInventory::AddItem(const std::string& id, const std::string& state)
{
    if (id.empty()) return;
    const auto found = std::find_if(items.begin(), items.end(), [&](const Item& item) { return item.id == id; });
    if (found != items.end()) found->state = state;
    else items.push_back({id, state});
    ToJson();
}

// The event is raised even when no item had this id.
void PersonalizationInventory::RemoveItem(const std::string& id)
{
    std::erase_if(items, [&](const Item& item) { return item.id == id; });
    ToJson();
}

bool PersonalizationInventory::HasItem(const std::string& id) const
{
    return std::any_of(items.begin(), items.end(), [&](const Item& item) { return item.id == id; });
}

// An item stored with an empty state looks the same as an absent one; HasItem tells them apart.
std::string PersonalizationInventory::GetItemState(const std::string& id) const
{
    const auto found = std::find_if(items.begin(), items.end(), [&](const Item& item) { return item.id == id; });
    return found == items.end() ? std::string() : found->state;
}

void PersonalizationInventory::ToJson()
{
    // This copy must precede the event, because JsonText writes this list and leaves items out.
    onlyserializable_items = items;
    jsonUpdated.Raise(JsonText());
}

std::string PersonalizationInventory::JsonText() const
{
    return ::ToJson(*this);
}
