/*
 * Expresses each fade or scale as a tween of a private progress value from 0 to 1, whose setter
 * maps it to the real range and writes the group or panel. Awake builds both sequences and the
 * Play methods rewind them through Replay. Completion callbacks attach to the sequence that exists
 * at that moment, so they have to be set after the build. OnDestroy kills both sequences, since
 * they do not kill themselves on completion.
 */
#include "ui/navigation/DefaultSequencesNavPopUp.h"

#include <memory>

#include "platform/engine.h"
#include "platform/tween.h"

namespace {
constexpr float kScaleFrom = 0.5f;

Sequence NewSequence(Engine& engine)
{
    Sequence sequence = Tweens(engine).CreateSequence();
    // Without auto-kill a finished sequence stays usable, which Replay depends on.
    sequence.SetAutoKill(false).SetUpdate(true);
    return sequence;
}

// A value written from `from` to `to` over the duration, whatever it is when the tween starts, so every replay
// starts from the same place.
Tween Between(Engine& engine, float from, float to, float duration, std::function<void(float)> write)
{
    // The getter and the setter outlive this call, so they share the progress through a heap
    // value. For a scale from 0.5 to 1, progress 0.4 writes 0.7.
    auto progress = std::make_shared<float>(0.0f);
    auto getter = [progress] { return *progress; };
    auto setter = [progress, from, to, write = std::move(write)](float value) {
        *progress = value;
        // Unclamped, so an ease that overshoots 1 also carries the written value past its end.
        write(Mathf::LerpUnclamped(from, to, value));
    };
    return Tweens(engine).To(getter, setter, 1.0f, duration);
}

std::function<void(float)> AlphaWriter(const Ref<CanvasGroup>& group)
{
    return [group](float alpha) {
        // Tested at every write, because the sequence may outlast the group it animates.
        if (group) group->SetAlpha(alpha);
    };
}

std::function<void(float)> ScaleWriter(const Ref<RectTransform>& rect)
{
    return [rect](float scale) {
        if (rect) rect->transform().SetLocalScale(Vector3(scale, scale, scale));
    };
}
}  // namespace

void DefaultSequencesNavPopUp::Awake()
{
    SetupDefaultInSequence();
    SetupDefaultOutSequence();
}

void DefaultSequencesNavPopUp::OnDestroy()
{
    defaultInSequence.Kill();
    defaultOutSequence.Kill();
}

void DefaultSequencesNavPopUp::SetupDefaultInSequence()
{
    defaultInSequence = NewSequence(engine());
    bool first = true;
    if (popUpGroup) {
        defaultInSequence.Append(Between(engine(), 0.0f, 1.0f, transitionDuration, AlphaWriter(popUpGroup)));
        first = false;
    }
    if (panelTransform) {
        Tween scale = Between(engine(), kScaleFrom, 1.0f, transitionDuration, ScaleWriter(panelTransform));
        // Join runs a tween alongside the one added before it, so without a fade the scale has to
        // be appended as the first step.
        if (first) {
            defaultInSequence.Append(scale);
        } else {
            defaultInSequence.Join(scale);
        }
    }
}

void DefaultSequencesNavPopUp::SetupDefaultOutSequence()
{
    defaultOutSequence = NewSequence(engine());
    if (!popUpGroup) return;
    popUpGroup->SetAlpha(1.0f);
    defaultOutSequence.Append(Between(engine(), 1.0f, 0.0f, transitionDuration, AlphaWriter(popUpGroup)));
    // The callback captures its own reference to the group, so it does not need this component
    // when it runs.
    const Ref<CanvasGroup> group = popUpGroup;
    defaultOutSequence.AppendCallback([group] {
        if (group) group->SetAlpha(1.0f);
    });
}

void DefaultSequencesNavPopUp::SetDefaultInComplete(std::function<void()> callback)
{
    defaultInSequence.OnComplete(std::move(callback));
}

void DefaultSequencesNavPopUp::SetDefaultOutComplete(std::function<void()> callback)
{
    defaultOutSequence.OnComplete(std::move(callback));
}

bool DefaultSequencesNavPopUp::IsInSequencePlaying() const
{
    return defaultInSequence.IsPlaying();
}

bool DefaultSequencesNavPopUp::IsOutSequencePlaying() const
{
    return defaultOutSequence.IsPlaying();
}

void DefaultSequencesNavPopUp::Replay(Sequence& sequence)
{
    if (!sequence.IsActive()) return;
    // A pass that has not completed is taken to its end before the rewind, so a replay asked for
    // midway does not continue from there.
    if (!sequence.IsComplete()) sequence.Complete(false);
    sequence.Restart(true);
}

void DefaultSequencesNavPopUp::PlayInSequence()
{
    Replay(defaultInSequence);
}

void DefaultSequencesNavPopUp::PlayOutSequence()
{
    Replay(defaultOutSequence);
}
