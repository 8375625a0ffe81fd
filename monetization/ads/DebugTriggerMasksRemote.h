// The second active-placement panel of the ads debug template; it shows what DebugTriggerMasks shows.
#pragma once

#include "monetization/ads/DebugTriggerMasks.h"

class DebugTriggerMasksRemote : public DebugTriggerMasks {};
