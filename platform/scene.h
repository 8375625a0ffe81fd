// platform/scene.h: scenes as game code sees them. A `Scene` is a value handle (it stays readable after its
// scene unloaded); the objects live in the engine's scene data.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/event.h"

class Engine;
class GameObject;

struct Scene {
    int handle = 0;
    std::string name;
    int buildIndex = -1;

    bool IsValid() const { return handle != 0; }
    friend bool operator==(const Scene& a, const Scene& b) { return a.handle == b.handle; }
};

enum class LoadSceneMode { Single, Additive };

// Builds a scene's objects; objects created while it runs belong to the scene being built, and their hooks
// run once the whole scene is in place.
using SceneBuilder = std::function<void(Engine& engine)>;

// An asynchronous scene load or unload. While activation is held, progress stops at 0.9.
class AsyncOperation {
public:
    float progress() const { return progressValue; }
    bool isDone() const { return done; }
    bool allowSceneActivation() const { return allowActivation; }
    void SetAllowSceneActivation(bool allow);
    // Raised once when the operation is done.
    Event<AsyncOperation&> completed;

private:
    friend class SceneManager;
    float progressValue = 0.0f;
    bool done = false;
    bool allowActivation = true;
    std::uint64_t allowedOrder = 0;   // when activation was allowed; activations run in that order
    class SceneManager* manager = nullptr;
};

// The objects of one loaded scene (engine-internal; game code uses Scene and the lookups).
struct SceneData {
    Scene info;
    bool persistent = false;
    bool isTemplateHolder = false;
    std::vector<std::unique_ptr<GameObject>> roots;
};
