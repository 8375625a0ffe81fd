// The main menu's pages and popups in the garage scene: the home screen with its cards, the game-mode screen,
// the progress, rate-us, exit, starter-pack, not-enough-currency, purchase-failed, generic question, online
// access, what's-new and daily-reward popups, as templates "P_UI_" + type name; and the scene's home and
// game-mode pages, made from their templates under the safe area and listing the shared top bar.
#pragma once

class Engine;
class GameObject;
class UITopbar;

void RegisterMainMenuScreens(Engine& engine);
void BuildMainMenuPages(GameObject& safeArea, UITopbar& topbar);
