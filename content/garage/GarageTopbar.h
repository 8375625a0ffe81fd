// The garage scene's shared top bar and the pages it opens (settings, debug screen, game modes, store, the
// next-car popup), laid out under the scene's safe area. The pages list the bar, so it shows with them.
#pragma once

class Engine;
class GameObject;
class UITopbar;

void BuildGarageTopbarAndPages(GameObject& safeArea);
// The daily calendar's developer panel on `root` (the resource "DebugDailyRewards").
void BuildDailyRewardsDebug(GameObject& root);
// The shared top bar alone, under a scene's safe area; the pages that list it show it.
UITopbar& BuildTopbar(GameObject& safeArea);
// The store page as the resource "P_UI_UIStore", for scenes without a store of their own (the drive): it lists
// the scene's shared top bar.
void RegisterStorePage(Engine& engine);
