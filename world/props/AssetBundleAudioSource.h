// An audio source loaded from an asset pack brings the pack's own mixer group; before its first frame it is
// routed to the game's master mixer group of the same path instead. A source without a group, or a path the
// master mixer does not have, is left as it is.
#pragma once

#include <string>

#include "platform/component.h"

class AssetBundleAudioSource : public Component {
public:
    std::string mixerGroupName;

protected:
    void Start() override;
};
