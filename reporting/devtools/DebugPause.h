// An empty component kept for the debug objects that carry it.
#pragma once

#include "platform/component.h"

class DebugPause : public Component {};
