// The picture of one cheats tab button: lit while its tab is shown.
#pragma once

#include "platform/component.h"

class UICheatsBtnImage : public Component {
public:
    enum class CheatsImage { Player = 0, BluePrints = 1, Challenges = 2 };
    CheatsImage cheatsImageType = CheatsImage::Player;
};
