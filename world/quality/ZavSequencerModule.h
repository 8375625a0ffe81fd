// Whether scripted sequences run under a graphics profile; data only.
#pragma once

#include "world/quality/ProfileModule.h"

class ZavSequencerModule : public ProfileModule {
public:
    bool sequencesEnabled = true;
};
