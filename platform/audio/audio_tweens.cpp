/*
 * Builds tweens for a source's volume or pitch and for an exposed mixer parameter, each from a
 * getter and a setter given to the engine's tweens. Both check on every call that their target
 * still exists; once it is gone they read 0 and write nothing.
 */
#include "platform/audio_tweens.h"

#include "platform/audio.h"
#include "platform/tween.h"

namespace {
using SourceRead = float (AudioSource::*)() const;
using SourceWrite = void (AudioSource::*)(float);

Tween SourceTween(AudioSource& source, SourceRead read, SourceWrite write, float endValue, float duration)
{
    const Ref<AudioSource> target(source);
    auto getter = [target, read] { return target ? (target.get()->*read)() : 0.0f; };
    auto setter = [target, write](float value) {
        if (target) (target.get()->*write)(value);
    };
    return Tweens(source.engine()).To(getter, setter, endValue, duration).SetTarget(source);
}
}  // namespace

Tween DOFade(AudioSource& source, float endValue, float duration)
{
    return SourceTween(source, &AudioSource::volume, &AudioSource::SetVolume, endValue, duration);
}

Tween DOPitch(AudioSource& source, float endValue, float duration)
{
    return SourceTween(source, &AudioSource::pitch, &AudioSource::SetPitch, endValue, duration);
}

Tween DOSetFloat(AudioMixer& mixer, std::string floatName, float endValue, float duration)
{
    float probe = 0.0f;
    // The probe only tells whether the name is exposed. An unknown name, or a mixer without an
    // engine, gives an empty tween.
    if (!mixer.engine() || !mixer.GetFloat(floatName, probe)) return {};
    const std::weak_ptr<AudioMixer> target = mixer.weak_from_this();
    auto getter = [target, floatName] {
        float value = 0.0f;
        if (auto held = target.lock()) held->GetFloat(floatName, value);
        return value;
    };
    auto setter = [target, floatName](float value) {
        // Each write overrides the parameter, so after the tween snapshots do not move it until
        // ClearFloat is called.
        if (auto held = target.lock()) held->SetFloat(floatName, value);
    };
    return Tweens(*mixer.engine()).To(getter, setter, endValue, duration);
}
