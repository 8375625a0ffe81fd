// The second look of the interstitial countdown, picked by the remote countdown type; same behaviour, own
// template.
#pragma once

#include "ui/toasts/UIAdToastGoogle_A.h"

class UIAdToastGoogle_B : public UIAdToastGoogle_A {};
