// platform/timeline.h: timelines and the player that runs them. A timeline asset holds tracks of clips over
// time: camera clips make a virtual camera live on a camera brain, activation clips keep a game object active.
// A director plays one asset on game time (the scaled clock, times its root playback speed) and evaluates its
// tracks in the engine's late update, after the late-frame hooks and before the camera brains, headless too.
//
// While a director plays, an activation track's object is active exactly inside its clips; when the director
// stops, the object is left as it is. A camera track overrides its brain's choice inside a clip; outside every
// clip (and once the director stops) the brain goes back to choosing by priority.
#pragma once

#include <memory>
#include <vector>

#include "platform/component.h"
#include "platform/engine.h"
#include "platform/event.h"
#include "platform/object.h"

class Animator;
class CameraBrain;
class GameObject;
class VirtualCamera;

// A stretch of a timeline, seconds from its start. Both ends belong to the clip; where two clips touch, the
// later one wins.
struct TimelineClip {
    double start = 0.0;
    double duration = 0.0;
    double end() const { return start + duration; }
    bool Contains(double time) const { return time >= start && time <= end(); }
};

struct CameraClip {
    TimelineClip range;
    Ref<VirtualCamera> camera;
};

// With no brain bound, the track drives the first camera brain found in the loaded scenes.
struct CameraTrack {
    Ref<CameraBrain> brain;
    std::vector<CameraClip> clips;
};

struct ActivationTrack {
    Ref<GameObject> target;
    std::vector<TimelineClip> clips;
};

struct TimelineAsset {
    std::vector<CameraTrack> cameraTracks;
    std::vector<ActivationTrack> activationTracks;
    // The end of the last clip of any track.
    double duration() const;
};

// What happens when the time reaches the end: hold the last frame (still playing), or stop.
enum class DirectorWrapMode { Hold, None };

class PlayableDirector : public Component {
public:
    std::shared_ptr<TimelineAsset> playableAsset;
    DirectorWrapMode extrapolationMode = DirectorWrapMode::Hold;

    // Starts from time 0 on a fresh graph unless already playing; without an asset it is refused with a warning.
    void Play();
    // Ends playback (time back to 0, the graph released) and raises `stopped`; does nothing when not playing.
    void Stop();
    // Moves the time (clamped to 0..duration); a playing director evaluates the new time at its next step.
    void SetTime(double seconds);
    double time() const { return currentTime; }
    double duration() const;
    bool IsPlaying() const { return playing; }
    // A fresh graph at speed 1 on the current time; the speed set afterwards survives a later Play.
    void RebuildGraph();
    // The playback rate of the graph (0.5 plays at half speed); refused with a warning while there is no graph.
    void SetRootPlaybackSpeed(double speed);
    double rootPlaybackSpeed() const { return graphSpeed; }

    Event<PlayableDirector&> stopped;

    // Engine-internal: one step of game time, called by the timeline system.
    void Advance(double deltaSeconds);

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Evaluate();
    void EvaluateCameraTrack(const CameraTrack& track);
    void ReleaseCameraTracks();
    CameraBrain* BrainOf(const CameraTrack& track) const;

    double currentTime = 0.0;
    double graphSpeed = 1.0;
    bool hasGraph = false;
    bool playing = false;
};

// Runs the directors, then the animators, then the camera brains, in the engine's late update (so a camera
// that a timeline or an animation moves is seen where it is this frame). Directors, animators and brains join
// it on their own when enabled.
class TimelineSystem final : public EngineSystem {
public:
    explicit TimelineSystem(Engine& engine) : owner(engine) {}
    // The engine's timeline system, added on first use.
    static TimelineSystem& Of(Engine& engine);

    void Add(PlayableDirector& director);
    void Add(Animator& animator);
    void Add(CameraBrain& brain);
    void Add(VirtualCamera& camera);
    // Enabled virtual cameras in the order they were last enabled, oldest first.
    std::vector<VirtualCamera*> EnabledCameras() const;
    CameraBrain* FirstBrain() const;
    bool IsShown(const VirtualCamera& camera) const;

    void OnAfterLateUpdate() override;

private:
    template <class Step>
    void Guarded(const Component& context, Step&& step);

    Engine& owner;
    std::vector<Ref<PlayableDirector>> directors;
    std::vector<Ref<Animator>> animators;
    std::vector<Ref<CameraBrain>> brains;
    std::vector<Ref<VirtualCamera>> cameras;
};
