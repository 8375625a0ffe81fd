// The chase camera's switches.
#pragma once

// Both switches start off, so a configuration without them leaves the two features disabled.
struct Cameras {
    bool camera_effects_enabled = false;
    bool camera_new_logic_enabled = false;

    template <class V>
    void Fields(V& v)
    {
        v("camera_effects_enabled", camera_effects_enabled);
        v("camera_new_logic_enabled", camera_new_logic_enabled);
    }
};
