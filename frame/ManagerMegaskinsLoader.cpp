/*
 * Keeps each pack id in the download queue at most once; an ordinary repeat keeps its place, a
 * priority repeat goes first.
 */
#include "frame/ManagerMegaskinsLoader.h"

#include <algorithm>

void ManagerMegaskinsLoader::LoadMegaskinBundle(const std::string& bundleId, bool priority)
{
    if (bundleId.empty()) return;
    const auto queued = std::find(pending.begin(), pending.end(), bundleId);
    if (queued != pending.end()) {
        if (!priority) return;
        pending.erase(queued);
    }
    if (priority) pending.push_front(bundleId);
    else pending.push_back(bundleId);
}
