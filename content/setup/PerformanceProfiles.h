// The game's graphics profiles: Low, Medium, High and Ultra, each with every quality module, detail rising from
// one to the next.
#pragma once

#include <memory>

class GameObject;
class PerformanceTable;

std::shared_ptr<PerformanceTable> MakePerformanceTable();
// The profile manager's start-up service with the table.
void AddPerformanceManager(GameObject& object);
