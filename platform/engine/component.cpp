/*
 * Finds out which virtual hooks a component's class overrides, and carries a component's messages,
 * enabling and routines to its engine. The first constructor to run records the function each hook
 * reaches in the base class; later queries look up the same hooks on the finished object and
 * compare. Where the compiler cannot give these addresses, the queries answer yes, so a hook may
 * be called needlessly but is not missed. The remaining methods mostly forward through the owner,
 * so they need a component that is already attached.
 */
#include "platform/component.h"

#include <array>
#include <typeindex>
#include <unordered_map>
#include <utility>

#include "platform/component_cast.h"
#include "platform/engine.h"

namespace {
using HookTarget = void (*)(Component*);

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
#pragma GCC diagnostic ignored "-Wpedantic"
// The function a virtual hook reaches for the object's current dynamic type (GCC's bound member functions).
template <class Hook>
HookTarget TargetOf(Component& component, Hook hook)
{
    // Resolves the hook through the object's virtual table without calling it.
    return (HookTarget)(component.*hook);
}
#pragma GCC diagnostic pop
constexpr bool targetsReadable = true;
#else
template <class Hook>
HookTarget TargetOf(Component&, Hook)
{
    return nullptr;
}
// All targets are null here and would compare as equal, which reads as "not overridden"; the
// queries therefore test this flag before they compare.
constexpr bool targetsReadable = false;
#endif

// Component's own versions of the pass and contact hooks, read once while the first component is still only a
// Component.
struct BaseTargets {
    std::array<std::pair<void (Component::*)(), HookTarget>, 3> hooks;
    std::array<HookTarget, 6> contacts;   // in ContactHook bit order
    std::array<HookTarget, 2> visibility;   // became visible, became invisible
};
const BaseTargets* baseTargets = nullptr;
}  // namespace

Component::Component()
{
    // While this constructor runs, the object's dynamic type is still Component, even inside a
    // derived object, so the lookups give the base versions. The static is filled once.
    static const BaseTargets base{{{{&Component::FixedUpdate, TargetOf(*this, &Component::FixedUpdate)},
                                    {&Component::Update, TargetOf(*this, &Component::Update)},
                                    {&Component::LateUpdate, TargetOf(*this, &Component::LateUpdate)}}},
                                   ContactTargets(*this),
                                   {TargetOf(*this, &Component::OnBecameVisible),
                                    TargetOf(*this, &Component::OnBecameInvisible)}};
    baseTargets = &base;
}

Component::~Component() = default;

std::uint32_t ComponentCast::KeyOf(const std::type_info& type)
{
    static std::unordered_map<std::type_index, std::uint32_t> keys;
    // The size is taken before the insertion, so keys count up from 0 in order of first request:
    // the first type gets 0, the second 1, and a repeated type keeps its own.
    const auto [entry, added] = keys.try_emplace(std::type_index(type), static_cast<std::uint32_t>(keys.size()));
    return entry->second;
}

bool Component::Overrides(Hook hook)
{
    if (!targetsReadable) return true;
    for (const auto& [baseHook, baseTarget] : baseTargets->hooks) {
        if (baseHook == hook) return TargetOf(*this, hook) != baseTarget;
    }
    // A hook outside the table cannot be ruled out, so it counts as overridden.
    return true;
}

std::array<void (*)(Component*), 6> Component::ContactTargets(Component& component)
{
    return {TargetOf(component, &Component::OnTriggerEnter),   TargetOf(component, &Component::OnTriggerStay),
            TargetOf(component, &Component::OnTriggerExit),    TargetOf(component, &Component::OnCollisionEnter),
            TargetOf(component, &Component::OnCollisionStay), TargetOf(component, &Component::OnCollisionExit)};
}

// Worked out once and then kept, so the first call must come after construction, when the dynamic
// type is final. A class overriding only OnCollisionEnter, at index 3, gives 1 << 3 = 8.
std::uint8_t Component::ContactHooks()
{
    if (contactHooksKnown) return contactHooks;
    contactHooksKnown = true;
    contactHooks = 0;
    const std::array<HookTarget, 6> own = ContactTargets(*this);
    for (std::size_t bit = 0; bit < own.size(); ++bit) {
        if (!targetsReadable || own[bit] != baseTargets->contacts[bit]) contactHooks |= std::uint8_t(1u << bit);
    }
    return contactHooks;
}

bool Component::WatchesVisibility()
{
    if (!targetsReadable || ReadsVisibility()) return true;
    return TargetOf(*this, &Component::OnBecameVisible) != baseTargets->visibility[0] ||
           TargetOf(*this, &Component::OnBecameInvisible) != baseTargets->visibility[1];
}

bool Component::OnMessage(std::string_view message)
{
    for (const auto& [name, operation] : operations) {
        if (name != message) continue;
        operation();
        return true;
    }
    return false;
}

// Registering a known name replaces its operation, which keeps names unique and lets OnMessage
// stop at the first match.
void Component::RegisterOperation(std::string name, std::function<void()> operation)
{
    for (auto& [known, registered] : operations) {
        if (known != name) continue;
        registered = std::move(operation);
        return;
    }
    operations.emplace_back(std::move(name), std::move(operation));
}

const std::string& Component::name() const
{
    return owner->name();
}

void Component::SetEnabled(bool value)
{
    if (enabledFlag == value) return;
    // Set before the engine is told, so that it sees the new state.
    enabledFlag = value;
    owner->transform().NoteLayoutChange();
    owner->engine().OnComponentEnabledChanged(*this);
}

std::string Component::TypeName() const
{
    return TypeNameOf(*this);
}

std::string Component::ToString() const
{
    return owner->name() + " (" + TypeName() + ")";
}

RoutineHandle Component::StartRoutine(Routine routine)
{
    if (!owner->activeInHierarchy() || isPendingDestroy()) {
        engine().log().Error("Coroutine couldn't be started because the game object '" + owner->name() +
                             "' is inactive!");
        // The handle is empty and the routine is dropped without being started.
        return {};
    }
    return engine().routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle)
{
    engine().routines().Stop(handle);
}

void Component::StopAllRoutines()
{
    engine().routines().StopAll(*this);
}
