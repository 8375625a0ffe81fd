// platform/run_wide_state.h: the classes that keep state for the whole run in statics (managers reached through
// static instances, their static events, pending flags and caches). Each one joins this list with one line
// beside its ResetForNewRun(), in the class body after that declaration:
//
//     static void ResetForNewRun();
//     TORVANE_RUN_WIDE_STATE(ManagerScenes);
//
// so that a test, or anything that starts another run in the same process, resets every one of them with
// RunWideState::ResetAll() and none is forgotten. The list is process-wide because the statics it resets are.
#pragma once

#include <string>
#include <vector>

class RunWideState {
public:
    using Reset = void (*)();

    // Adds a member; a name that joined already keeps its first reset. True, so that it can initialise the
    // static member the macro declares.
    static bool Join(const char* name, Reset reset);
    // Every member's reset, in name order: members join in the order the linker laid out their files, which
    // nothing may depend on.
    static void ResetAll();
    // The names of the members, in name order.
    static std::vector<std::string> Members();
};

// A header-level static member, so the class joins in every program that includes its header.
#define TORVANE_RUN_WIDE_STATE(Type) \
    static inline const bool joinedRunWideState = RunWideState::Join(#Type, &Type::ResetForNewRun)
