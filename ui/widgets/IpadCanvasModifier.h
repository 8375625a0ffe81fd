// A marker that scene objects carry; nothing acts on it.
#pragma once

#include "platform/component.h"

class IpadCanvasModifier : public Component {};
