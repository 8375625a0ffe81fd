// How long the car-progress toast shows, in seconds, and the wait between two of them.
#pragma once

struct Toast_timers_Item {
    float progress_toast_duration_not_completed = 0.0f;
    float progress_toast_duration_completed = 0.0f;
    float progress_toast_wait_interval = 0.0f;

    template <class V>
    void Fields(V& v)
    {
        v("progress_toast_duration_not_completed", progress_toast_duration_not_completed);
        v("progress_toast_duration_completed", progress_toast_duration_completed);
        v("progress_toast_wait_interval", progress_toast_wait_interval);
    }
};
