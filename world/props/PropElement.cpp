/*
 * Gives access to the spawner reference, which PropElementPool::Hand sets directly rather than
 * through SetSpawner.
 */
#include "world/props/PropElement.h"

#include "world/props/SceneryObjectSpawner.h"

void PropElement::SetSpawner(SceneryObjectSpawner* value)
{
    spawner = value;
}

SceneryObjectSpawner* PropElement::GetSpawner() const
{
    return spawner.get();
}
