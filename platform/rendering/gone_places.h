// Closing up a list whose members left their places empty: every list kept in step with it drops the same
// places in one sweep, the others keeping their order.
#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

// Drops the places in `gone` (ascending, each once) from the list.
template <class T>
void EraseGonePlaces(std::vector<T>& list, const std::vector<std::size_t>& gone)
{
    if (gone.empty()) return;
    std::size_t kept = gone.front();
    std::size_t next = 0;
    for (std::size_t i = gone.front(); i < list.size(); ++i) {
        if (next < gone.size() && gone[next] == i) {
            ++next;
            continue;
        }
        list[kept++] = std::move(list[i]);
    }
    list.resize(kept);
}

// Drops the places in `gone` from an ascending list of places and numbers the others as after EraseGonePlaces.
inline void RenumberAfterGonePlaces(std::vector<std::size_t>& places, const std::vector<std::size_t>& gone)
{
    std::vector<std::size_t> renumbered;
    renumbered.reserve(places.size());
    auto before = gone.begin();
    for (const std::size_t place : places) {
        before = std::lower_bound(before, gone.end(), place);
        if (before != gone.end() && *before == place) continue;
        renumbered.push_back(place - static_cast<std::size_t>(before - gone.begin()));
    }
    places = std::move(renumbered);
}
