// platform/component.h: the base of everything that lives on a game object.
//
// Hooks are virtual and reach the most derived override; a class that overrides a hook hides its base's
// version unless it calls it. Order of a component's life: Awake (once, when its object is first active), then
// OnEnable; Start once before its first Update, never inside the pass that created it; Update / LateUpdate /
// FixedUpdate while active and enabled; OnDisable when it or its object is deactivated and before destruction;
// OnDestroy last (also for every object of an unloaded scene and at quit).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/object.h"
#include "platform/routine.h"

class Engine;
class GameObject;
class Transform;
class Collider;
struct Collision;
class RenderTexture;
class ImmediateGui;

// The bands of Component::ExecutionOrder. In every pass the hooks that turn a driver's input into demands run
// first, then those that turn demands into forces, then everything else (what reads the result) at 0.
namespace HookOrder {
inline constexpr int kInput = -200;
inline constexpr int kControl = -100;
}  // namespace HookOrder

class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *owner; }
    Transform& transform() const { return *ownerTransform; }
    Engine& engine() const { return *ownerEngine; }
    const std::string& name() const;

    bool enabled() const { return enabledFlag; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const { return enabledFlag && enableDelivered && *ownerActive; }

    // Object name + " (" + full type name + ")", as breadcrumbs print components.
    std::string ToString() const;
    std::string TypeName() const;

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

    // Fails with an error log and an empty handle when the object is inactive.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // A named message: broadcast to an object and its children ("UpdateInfo"), or an animation event of the
    // object's animator ("ThrowConfetti"); true when handled. By default it runs the operation registered
    // under that name (an override that does not call this one hides them).
    virtual bool OnMessage(std::string_view message);

protected:
    Component();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationFocus(bool focused) { (void)focused; }
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    virtual void OnTriggerStay(Collider& other) { (void)other; }
    virtual void OnTriggerExit(Collider& other) { (void)other; }
    virtual void OnCollisionEnter(const Collision& collision) { (void)collision; }
    virtual void OnCollisionStay(const Collision& collision) { (void)collision; }
    virtual void OnCollisionExit(const Collision& collision) { (void)collision; }
    virtual void OnPostRender() {}
    virtual void OnRenderImage(RenderTexture& source, RenderTexture& destination) { (void)source; (void)destination; }
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}
    virtual void OnGUI(ImmediateGui& gui) { (void)gui; }
    // Where the hooks of one pass depend on hooks of another class, the class that must go first returns a lower
    // value (a HookOrder band); components of one value run in creation order. Read once, when it first wakes.
    virtual int ExecutionOrder() const { return 0; }
    // True for a class that reads isVisible() of its object's renderers: from the moment it is attached they are
    // culled in every frame, also in frames that draw nothing (as for a class with the visibility hooks).
    virtual bool ReadsVisibility() const { return false; }

    // Names an operation that messages and animation events call; registering a name again replaces it.
    void RegisterOperation(std::string name, std::function<void()> operation);

private:
    friend class Engine;
    friend class GameObject;
    friend class ComponentHooks;
    friend class ComponentCast;
    using Hook = void (Component::*)();
    // Whether this object's class (or a base between it and Component) overrides the pass hook; true whenever
    // the build cannot tell, so the hook is never skipped wrongly.
    bool Overrides(Hook hook);
    // Which contact hooks (ContactHook bits) this object's class overrides, worked out on first use; every bit
    // is set whenever the build cannot tell.
    std::uint8_t ContactHooks();
    // The functions the contact hooks reach for the object's current class, in ContactHook bit order.
    static std::array<void (*)(Component*), 6> ContactTargets(Component& component);
    // Whether the object's class overrides a visibility hook or reads its renderers' visibility; true whenever
    // the build cannot tell.
    bool WatchesVisibility();
    // Told when a component that watches visibility joins the object (a renderer then keeps its visibility).
    virtual void OnObjectWatchesVisibility() {}
    GameObject* owner = nullptr;
    // The owner's parts, set when the component is attached, so that the hottest asks need no GameObject.
    Transform* ownerTransform = nullptr;
    Engine* ownerEngine = nullptr;
    const bool* ownerActive = nullptr;   // the owner's active-in-hierarchy flag
    std::uint32_t classKey = 0;   // the ComponentCast key of the object's class, set when it is attached
    std::uint8_t contactHooks = 0;
    bool contactHooksKnown = false;
    std::vector<std::pair<std::string, std::function<void()>>> operations;
    std::uint64_t creationSequence = 0;
    int executionOrder = 0;
    int routineCount = 0;
    std::array<int, 3> passIndex{-1, -1, -1};   // place in each of the engine's pass lists, -1 when not in it
    int newBehaviourIndex = -1;   // place in the list joined at the next frame
    bool enabledFlag = true;
    bool awoken = false;
    bool enableDelivered = false;   // OnEnable ran and OnDisable has not yet
    bool started = false;
    bool startQueued = false;
    bool destroyed = false;         // OnDestroy ran
    friend class RoutineScheduler;
};

// The contact hooks as bits, so that contacts go only to the components that listen for them.
enum ContactHook : std::uint8_t {
    kTriggerEnterHook = 1,
    kTriggerStayHook = 2,
    kTriggerExitHook = 4,
    kCollisionEnterHook = 8,
    kCollisionStayHook = 16,
    kCollisionExitHook = 32,
};

// The engine's door to the protected hooks; other platform kinds (physics, rendering) deliver theirs through it.
class ComponentHooks {
public:
    static bool Hears(Component& c, ContactHook hook) { return (c.ContactHooks() & hook) != 0; }
    static std::uint8_t ContactHooksOf(Component& c) { return c.ContactHooks(); }
    static bool WatchesVisibility(Component& c) { return c.WatchesVisibility(); }
    static void ObjectWatchesVisibility(Component& c) { c.OnObjectWatchesVisibility(); }
    static void TriggerEnter(Component& c, Collider& other) { c.OnTriggerEnter(other); }
    static void TriggerStay(Component& c, Collider& other) { c.OnTriggerStay(other); }
    static void TriggerExit(Component& c, Collider& other) { c.OnTriggerExit(other); }
    static void CollisionEnter(Component& c, const Collision& collision) { c.OnCollisionEnter(collision); }
    static void CollisionStay(Component& c, const Collision& collision) { c.OnCollisionStay(collision); }
    static void CollisionExit(Component& c, const Collision& collision) { c.OnCollisionExit(collision); }
    static void PostRender(Component& c) { c.OnPostRender(); }
    static void RenderImage(Component& c, RenderTexture& source, RenderTexture& destination)
    {
        c.OnRenderImage(source, destination);
    }
    static void BecameVisible(Component& c) { c.OnBecameVisible(); }
    static void BecameInvisible(Component& c) { c.OnBecameInvisible(); }
    static void Gui(Component& c, ImmediateGui& gui) { c.OnGUI(gui); }
};
