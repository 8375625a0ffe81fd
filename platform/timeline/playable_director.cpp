/*
 * Plays a timeline asset on a clock that Advance moves and holds within the asset's length. Play
 * and Advance both end up in Evaluate, which switches the activation targets and hands each camera
 * track's brain the camera of the clip in force, or none. Stop resets the clock and the graph
 * state and frees the brains before listeners hear of it. The brains act on what they were handed
 * in their own step.
 */
#include <algorithm>

#include "platform/game_object.h"
#include "platform/timeline.h"
#include "platform/virtual_camera.h"

double TimelineAsset::duration() const
{
    double end = 0.0;
    for (const CameraTrack& track : cameraTracks) {
        for (const CameraClip& clip : track.clips) end = std::max(end, clip.range.end());
    }
    for (const ActivationTrack& track : activationTracks) {
        for (const TimelineClip& clip : track.clips) end = std::max(end, clip.end());
    }
    return end;
}

double PlayableDirector::duration() const
{
    return playableAsset ? playableAsset->duration() : 0.0;
}

void PlayableDirector::Play()
{
    if (playing) return;
    if (!playableAsset) {
        engine().log().Warning("The timeline player on '" + name() + "' has no timeline to play", "Timeline");
        return;
    }
    // A graph made beforehand is kept, so a speed set on it before Play still counts.
    if (!hasGraph) RebuildGraph();
    currentTime = 0.0;
    playing = true;
    Evaluate();
}

void PlayableDirector::Stop()
{
    if (!playing) return;
    playing = false;
    hasGraph = false;
    graphSpeed = 1.0;
    currentTime = 0.0;
    ReleaseCameraTracks();
    // Raised last, with the state already reset: a listener may call Play at once, and the camera
    // that sets is not released again here.
    stopped.Raise(*this);
}

void PlayableDirector::SetTime(double seconds)
{
    currentTime = std::clamp(seconds, 0.0, duration());
}

void PlayableDirector::RebuildGraph()
{
    hasGraph = true;
    graphSpeed = 1.0;
}

void PlayableDirector::SetRootPlaybackSpeed(double speed)
{
    if (!hasGraph) {
        engine().log().Warning("The timeline player on '" + name() + "' has no graph to set the speed of", "Timeline");
        return;
    }
    graphSpeed = std::max(0.0, speed);
}

void PlayableDirector::Advance(double deltaSeconds)
{
    if (!playing) return;
    const double end = duration();
    // At 1.9 s of 2 s, a step of 0.4 s at speed 0.5 would reach 2.1 and is held at 2.
    currentTime = std::min(currentTime + deltaSeconds * graphSpeed, end);
    Evaluate();
    // Checked after Evaluate, so the end of the timeline is still evaluated before the stop.
    if (currentTime >= end && extrapolationMode == DirectorWrapMode::None) Stop();
}

void PlayableDirector::OnEnable()
{
    TimelineSystem::Of(engine()).Add(*this);
}

void PlayableDirector::OnDestroy()
{
    // Frees the brains without raising stopped.
    if (playing) ReleaseCameraTracks();
}

void PlayableDirector::Evaluate()
{
    if (!playableAsset) return;
    const std::shared_ptr<TimelineAsset> asset = playableAsset;   // a track may swap the asset while it runs
    for (const ActivationTrack& track : asset->activationTracks) {
        if (!track.target) continue;
        const bool inside = std::any_of(track.clips.begin(), track.clips.end(),
                                        [this](const TimelineClip& clip) { return clip.Contains(currentTime); });
        // Compared first, so SetActive is called just when the state differs.
        if (track.target->activeSelf() != inside) track.target->SetActive(inside);
    }
    for (const CameraTrack& track : asset->cameraTracks) EvaluateCameraTrack(track);
}

void PlayableDirector::EvaluateCameraTrack(const CameraTrack& track)
{
    CameraBrain* brain = BrainOf(track);
    if (!brain) return;
    const CameraClip* shown = nullptr;
    for (const CameraClip& clip : track.clips) {
        if (!clip.camera || !clip.range.Contains(currentTime)) continue;
        // At time 2, clips 0 to 2 and 2 to 4 both contain it, and the later start wins; equal
        // starts go to the later in the list.
        if (!shown || clip.range.start >= shown->range.start) shown = &clip;
    }
    brain->SetTimelineCamera(shown ? shown->camera.get() : nullptr);
}

void PlayableDirector::ReleaseCameraTracks()
{
    if (!playableAsset) return;
    for (const CameraTrack& track : playableAsset->cameraTracks) {
        if (CameraBrain* brain = BrainOf(track)) brain->SetTimelineCamera(nullptr);
    }
}

CameraBrain* PlayableDirector::BrainOf(const CameraTrack& track) const
{
    if (track.brain) return track.brain.get();
    return TimelineSystem::Of(engine()).FirstBrain();
}
