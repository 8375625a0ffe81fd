// The list of a version's new content: car ids by name ("car_030") and customization items by preset id, with
// the hash of each id in list order for the quick checks of the badges. Hashes live only within a run.
#pragma once

#include <string>
#include <vector>

class NewItemsPlus_SO {
public:
    NewItemsPlus_SO() = default;
    explicit NewItemsPlus_SO(std::vector<std::string> items) : newItems(std::move(items)) { BuildHashes(); }
    // A copy of the list with its hashes built.
    static NewItemsPlus_SO copy(const NewItemsPlus_SO& other) { return NewItemsPlus_SO(other.newItems); }

    // The hash the car catalogue and the item lists use for their ids.
    static int HashOf(const std::string& id);
    void BuildHashes();
    bool HasHash(int hash) const;

    std::vector<std::string> newItems;
    std::vector<int> newItemsHash;
};
