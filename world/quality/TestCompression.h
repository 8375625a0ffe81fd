// Developer tool: the marker of the texture-compression test scene; it does nothing itself.
#pragma once

#include "platform/component.h"

class TestCompression : public Component {};
