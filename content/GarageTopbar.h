// The garage scene's shared top bar and the pages it opens (settings, debug screen, game modes, store, the
// next-car popup), laid out under the scene's safe area. The pages list the bar, so it shows with them.
#pragma once

class GameObject;

void BuildGarageTopbarAndPages(GameObject& safeArea);
