// The exit popup of the menu: accept quits the game (a waiting save is written first). No code opens it.
#pragma once

#include "ui/navigation/NavPopUp.h"

class UIExit : public NavPopUp {
public:
    void AcceptButton();
};
