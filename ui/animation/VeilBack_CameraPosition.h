// Marks the scene's back veil anchor.
#pragma once

#include "ui/animation/Veil_CameraPosition.h"

class VeilBack_CameraPosition : public Veil_CameraPosition {};
