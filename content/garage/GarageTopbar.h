// The garage scene's shared top bar and the pages it opens (settings, debug screen, game modes, store, the
// next-car popup), laid out under the scene's safe area. The pages list the bar, so it shows with them.
#pragma once

class GameObject;
class UITopbar;

void BuildGarageTopbarAndPages(GameObject& safeArea);
// The daily calendar's developer panel on `root` (the resource "DebugDailyRewards").
void BuildDailyRewardsDebug(GameObject& root);
// The shared top bar alone, under a scene's safe area; the pages that list it show it.
UITopbar& BuildTopbar(GameObject& safeArea);
