// This version's new content, as the new-item badges announce it.
#pragma once

class GameObject;

void AddManagerNewItems(GameObject& object);
