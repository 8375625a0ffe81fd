// The developer tools' resources, registered in developer builds only: a release build has none of them, so
// whatever its build data lists, no checker or switchboard can create one.
#pragma once

class Engine;
class GameObject;

void RegisterDeveloperResources(Engine& engine);
// The checkers of a scene, in developer builds only: the overlays' in the garage and the driving scene, and
// with the garage's safe area the cheats' and the daily calendar's panel there.
void AddDeveloperCheckers(GameObject& sceneRoot, GameObject* garageSafeArea);
// The options panel (F12) and its manager on the persistent managers, in developer builds only.
void AddDeveloperOptions(GameObject& managers);
