// A scene marker kept with the HD material swap's scene data; it has no behaviour of its own.
#pragma once

#include "platform/engine.h"

class MaterialReverter : public Component {};
