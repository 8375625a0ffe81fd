// Marks objects of the driving controls that the tutorial switches off; it has no behaviour of its own.
#pragma once

#include "platform/component.h"

namespace ZUNO::FTUE {

class DisableOnFTUEControlls : public Component {};

}  // namespace ZUNO::FTUE
