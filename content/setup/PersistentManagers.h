// The persistent managers object: every manager of the run, and the start-up runner with its two service
// lists. The lists are tables: a service joins its phase by adding a row, in start order.
#pragma once

#include <functional>
#include <string>
#include <vector>

class Engine;
class GameObject;

struct ManagerRow {
    std::string objectName;                      // the child object that carries the manager
    std::function<void(GameObject&)> addTo;      // adds the manager's component(s) to that object
};

// Services started before the consent popup, in start order.
const std::vector<ManagerRow>& PreCoppaServiceRows();
// Services started after the player accepted the consent; each attempt gets 10 s.
const std::vector<ManagerRow>& PostCoppaServiceRows();
// Managers that are no start-up service but live for the run on the same object.
const std::vector<ManagerRow>& OtherManagerRows();

inline constexpr const char* kPersistentManagersTemplate = "PreStartPersistent";

// Fills root with the managers object; the template kPersistentManagersTemplate builds this.
void BuildPersistentManagers(GameObject& root);
void RegisterPersistentManagers(Engine& engine);
