// Marks the scene's front veil anchor.
#pragma once

#include "ui/animation/Veil_CameraPosition.h"

class VeilFront_CameraPosition : public Veil_CameraPosition {};
