// The workshop page of the garage ("P_UI_UIWorkshopNew"): the orbit surface over the car, eight tab buttons, the
// scroll list with its shades, separators and icon pool, the five buy buttons and the video button, and the
// per-tab camera limits. The six icon kinds are templates the pool copies.
#pragma once

class Engine;
class GameObject;
class UITopbar;
class UIWorkshopNew;

inline constexpr const char* kWorkshopPageName = "P_UI_UIWorkshopNew";

void RegisterWorkshopIconTemplates(Engine& engine);
UIWorkshopNew& BuildWorkshopPage(GameObject& safeArea, UITopbar& topbar);
