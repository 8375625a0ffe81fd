/*
 * Builds the pair of libraries on first access and hands out references into that one instance.
 */
#include "frame/templates/PrefabLibraryManager.h"

CarPrefabLibrary& PrefabLibraryManager::CarLibrary()
{
    return Instance().carLibrary;
}

WheelPrefabLibrary& PrefabLibraryManager::WheelLibrary()
{
    return Instance().wheelLibrary;
}

void PrefabLibraryManager::RegisterResource(Builder newBuilder)
{
    builder = std::move(newBuilder);
    // The next access builds from the new builder. References handed out earlier die here, so
    // callers must not keep them.
    instance.reset();
}

void PrefabLibraryManager::ResetForNewRun()
{
    instance.reset();
}

PrefabLibraryManager& PrefabLibraryManager::Instance()
{
    if (!instance) instance = std::make_unique<PrefabLibraryManager>(builder ? builder() : PrefabLibraryManager{});
    return *instance;
}
