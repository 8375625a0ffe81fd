// A scene marker kept with the pack download's scene data; the background download itself is the pack loader's.
#pragma once

#include "platform/engine.h"

class SilentDownloader : public Component {};
