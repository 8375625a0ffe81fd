// A step a build runs before it is made; the base does nothing. What the build pipeline does with these
// records lies outside the game.
#pragma once

#include <string>

struct BuildCreatorProperties;

class BuildCreator_BuildTask {
public:
    virtual ~BuildCreator_BuildTask() = default;
    virtual void PerformTask(const BuildCreatorProperties&) {}
};
