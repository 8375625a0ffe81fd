// A stopwatch on game (scaled) time, or on unscaled time when asked; it reads the clock whenever it is asked.
#pragma once

class Chronometer {
public:
    Chronometer() = default;
    explicit Chronometer(bool useUnscaledTime) : unscaledTime(useUnscaledTime) {}
    virtual ~Chronometer() = default;

    virtual void Start();
    void Stop();
    void UpdateElapsed();
    float GetElapsedTime();   // seconds

    float elapsedTime = 0.0f;
    float lastTime = 0.0f;
    bool running = false;
    bool unscaledTime = false;

private:
    float Now() const;
};
