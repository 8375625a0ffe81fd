// The runtime inspector's holder object; it has no behaviour in this build.
#pragma once

#include "platform/component.h"

class ZAV_RuntimeInspector : public Component {};
