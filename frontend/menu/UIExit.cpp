/*
 * Quits the game with exit code 0 on accept.
 */
#include "frontend/menu/UIExit.h"

#include "platform/engine.h"

void UIExit::AcceptButton() { engine().Quit(0); }
