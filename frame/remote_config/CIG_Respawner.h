// Whether collected coins stay as ghosts and come back after the timer, instead of disappearing.
#pragma once

struct CIG_Respawner {
    bool cig_respawner_activated = false;
    float cig_respawn_timer = 0.0f;

    template <class V>
    void Fields(V& v)
    {
        v("cig_respawner_activated", cig_respawner_activated);
        v("cig_respawn_timer", cig_respawn_timer);
    }
};
