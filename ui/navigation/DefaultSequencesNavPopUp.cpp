#include "ui/navigation/DefaultSequencesNavPopUp.h"

#include "platform/engine.h"
#include "platform/tween.h"
#include "platform/tween_ui_shortcuts.h"

namespace {
constexpr float kScaleFrom = 0.5f;

Sequence NewSequence(Engine& engine)
{
    Sequence sequence = Tweens(engine).CreateSequence();
    sequence.SetAutoKill(false).SetUpdate(true);
    return sequence;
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
        defaultInSequence.Append(DOFade(*popUpGroup, 1.0f, transitionDuration).From(0.0f));
        first = false;
    }
    if (panelTransform) {
        Tween scale = DOScale(panelTransform->transform(), 1.0f, transitionDuration)
                          .From(Vector3(kScaleFrom, kScaleFrom, kScaleFrom));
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
    defaultOutSequence.Append(DOFade(*popUpGroup, 0.0f, transitionDuration).From(1.0f));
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
