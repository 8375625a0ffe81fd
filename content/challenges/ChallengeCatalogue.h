// The challenge catalogue on the managers object, with its editor entries: kind, id and name key of each of the
// twelve challenges, by kind, in the order of the configuration's rows.
#pragma once

class GameObject;

void AddManagerChallengeData(GameObject& object);
