// The online match's HUD screen. Its widgets come with the online interface work.
#pragma once

#include "ui/navigation/NavScreen.h"

class UI_PanelHUD : public NavScreen {};
