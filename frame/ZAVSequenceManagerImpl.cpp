#include "frame/ZAVSequenceManagerImpl.h"

#include "platform/tween.h"

// Interface animations rely on these: nothing plays on creation or is killed on completion (sequences are
// replayed), and they run on unscaled time through pause and slow motion.
void ZAVSequenceManagerImpl::SetUpTweenEngine()
{
    TweenEngine& tweens = Tweens(engine());
    TweenSettings& settings = tweens.settings();
    settings.recycleTweens = true;
    settings.safeMode = true;
    settings.logBehaviour = TweenLogBehaviour::Default;
    settings.autoPlayTweens = false;
    settings.autoPlaySequences = false;
    settings.autoKill = false;
    settings.isIndependentUpdate = true;
    tweens.SetTweensCapacity(kDefaultTweenCapacity, kDefaultSequenceCapacity);
}

void ZAVSequenceManagerImpl::Initialize(std::function<void()> onInitialize)
{
    SetUpTweenEngine();
    FinishInitialize(PluginState::READY, std::move(onInitialize));
}
