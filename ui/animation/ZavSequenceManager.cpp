/*
 * Applies one set of defaults to the tween engine that belongs to the given Engine, then sizes its
 * pools; other code using that tween engine meets the same settings.
 */
#include "ui/animation/ZavSequenceManager.h"

#include "platform/tween.h"

void ZavSequenceManager::CustomAwake()
{
    CustomAwake(engine(), _tweenerCapacity, _sequenceCapacity);
}

void ZavSequenceManager::CustomAwake(Engine& engine, int tweenerCapacity, int sequenceCapacity)
{
    TweenEngine& tweens = Tweens(engine);
    TweenSettings& settings = tweens.settings();
    settings.recycleTweens = true;
    settings.safeMode = true;
    settings.logBehaviour = TweenLogBehaviour::Default;
    // With automatic playing off, a built sequence waits for an explicit call, such as the restart
    // in ZavSequence's PlaySequence.
    settings.autoPlayTweens = false;
    settings.autoPlaySequences = false;
    settings.autoKill = false;
    settings.isIndependentUpdate = true;
    tweens.SetTweensCapacity(tweenerCapacity, sequenceCapacity);
}

void ZavSequenceManager::KillAllSequences(Engine& engine)
{
    Tweens(engine).KillAll(false);
}
