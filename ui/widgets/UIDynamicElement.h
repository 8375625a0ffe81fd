// Marks an element that UIDynamicParent moves under itself when it starts.
#pragma once

#include "platform/component.h"

class UIDynamicElement : public Component {};
