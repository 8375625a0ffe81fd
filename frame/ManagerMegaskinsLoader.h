// The queue of megaskin packs to download. A request joins the queue once (a priority request goes first, and
// moves an earlier ordinary request of the same pack forward); the downloads themselves come with the asset-pack
// work, which takes the queue from its front.
#pragma once

#include <deque>
#include <string>

#include "frame/Singleton.h"

class ManagerMegaskinsLoader : public ZUNO::Singleton<ManagerMegaskinsLoader> {
public:
    // An empty id asks for nothing: a car without megaskins has no pack name.
    void LoadMegaskinBundle(const std::string& bundleId, bool priority);

    const std::deque<std::string>& PendingBundles() const { return pending; }

private:
    std::deque<std::string> pending;
};
