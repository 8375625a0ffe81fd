/*
 * Holds an engine's directors, animators, brains and virtual cameras, and steps the first three in
 * that order once per late update. The order matters: directors hand brains their cameras and
 * switch objects, animators advance, and the brains then read the result. Virtual cameras are not
 * stepped; brains query their list when choosing. Entries are refs, so they are tested before use.
 */
#include <algorithm>

#include "platform/animator.h"
#include "platform/timeline.h"
#include "platform/virtual_camera.h"

TimelineSystem& TimelineSystem::Of(Engine& engine)
{
    if (auto* system = engine.GetSystem<TimelineSystem>()) return *system;
    return engine.AddSystem(std::make_unique<TimelineSystem>(engine));
}

void TimelineSystem::Add(PlayableDirector& director)
{
    // OnEnable can run more than once for a director; the check keeps it from stepping twice a
    // frame.
    if (std::find(directors.begin(), directors.end(), &director) == directors.end()) directors.emplace_back(director);
}

void TimelineSystem::Add(Animator& animator)
{
    if (std::find(animators.begin(), animators.end(), &animator) == animators.end()) animators.emplace_back(animator);
}

void TimelineSystem::Add(CameraBrain& brain)
{
    if (std::find(brains.begin(), brains.end(), &brain) == brains.end()) brains.emplace_back(brain);
}

void TimelineSystem::Add(VirtualCamera& camera)
{
    // Removed and appended again, so enabling a camera moves it to the end, the place that wins a
    // priority tie in CameraBrain::Choose.
    std::erase_if(cameras, [&camera](const Ref<VirtualCamera>& known) { return !known || known == &camera; });
    cameras.emplace_back(camera);
}

std::vector<VirtualCamera*> TimelineSystem::EnabledCameras() const
{
    std::vector<VirtualCamera*> enabled;
    for (const Ref<VirtualCamera>& camera : cameras) {
        // Disabled cameras stay in the list, so they are filtered out here.
        if (camera && camera->isActiveAndEnabled()) enabled.push_back(camera.get());
    }
    return enabled;
}

CameraBrain* TimelineSystem::FirstBrain() const
{
    for (const Ref<CameraBrain>& brain : brains) {
        if (brain && brain->isActiveAndEnabled()) return brain.get();
    }
    return nullptr;
}

bool TimelineSystem::IsShown(const VirtualCamera& camera) const
{
    return std::any_of(brains.begin(), brains.end(), [&camera](const Ref<CameraBrain>& brain) {
        return brain && brain->isActiveAndEnabled() && brain->ActiveVirtualCamera() == &camera;
    });
}

template <class Step>
void TimelineSystem::Guarded(const Component& context, Step&& step)
{
    try {
        step();
    } catch (...) {
        owner.ReportException(std::current_exception(), &context);
    }
}

// A director's step runs game code (its stopped listeners, the hooks of the objects its clips switch); an
// exception from it is reported like one from a hook, and the other directors and brains still step.
void TimelineSystem::OnAfterLateUpdate()
{
    std::erase_if(directors, [](const Ref<PlayableDirector>& director) { return !director; });
    std::erase_if(animators, [](const Ref<Animator>& animator) { return !animator; });
    std::erase_if(brains, [](const Ref<CameraBrain>& brain) { return !brain; });
    const double delta = owner.time().deltaTime();
    // A copy, because a step may enable a director and grow the list, which would invalidate the
    // loop; the newcomer first steps next frame.
    const std::vector<Ref<PlayableDirector>> playing = directors;
    for (const Ref<PlayableDirector>& director : playing) {
        // Tested at its turn, since an earlier director's step may have disabled this one.
        if (director && director->isActiveAndEnabled()) Guarded(*director, [&] { director->Advance(delta); });
    }
    // By index: an animator enabled during the pass (by an event or a behaviour) joins at the next frame.
    const std::size_t animatorCount = animators.size();
    for (std::size_t i = 0; i < animatorCount; ++i) {
        // Held by value, as an Add during Advance may reallocate the list.
        const Ref<Animator> animator = animators[i];
        if (animator && animator->isActiveAndEnabled()) {
            Guarded(*animator, [&] { animator->Advance(static_cast<float>(delta)); });
        }
    }
    // Copied only now, so a brain enabled by a director or an animator above still steps this
    // frame.
    const std::vector<Ref<CameraBrain>> stepping = brains;
    for (const Ref<CameraBrain>& brain : stepping) {
        if (brain && brain->isActiveAndEnabled()) Guarded(*brain, [&] { brain->Step(static_cast<float>(delta)); });
    }
}
