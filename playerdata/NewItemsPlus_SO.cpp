/*
 * Keeps a list of stable integer hashes parallel to the id strings, so a membership check compares
 * integers; BuildHashes must run again after newItems changes.
 */
#include "playerdata/NewItemsPlus_SO.h"

#include <algorithm>

#include "platform/hash.h"

int NewItemsPlus_SO::HashOf(const std::string& id)
{
    return static_cast<int>(StableHash32(id));
}

void NewItemsPlus_SO::BuildHashes()
{
    newItemsHash.clear();
    newItemsHash.reserve(newItems.size());
    for (const std::string& id : newItems) newItemsHash.push_back(HashOf(id));
}

bool NewItemsPlus_SO::HasHash(int hash) const
{
    return std::find(newItemsHash.begin(), newItemsHash.end(), hash) != newItemsHash.end();
}
