// The twelve challenge scenes, each loaded additively over the driving scene: the kind's manager with its
// challenge, sector and start, a travelling timeline over the course, and the course itself (speed traps and a
// finish, a chain of checkpoints with verge sensors, or an arena of crashable groups).
#pragma once

class Engine;

void RegisterChallengeScenes(Engine& engine);
