// platform/audio_tweens.h: tweens of a source's volume and pitch and of a mixer's exposed parameters, made by
// the tween engine of the source's (or the mixer's) engine. They hold their target weakly: a tween that
// outlives its source or mixer reads 0 and writes nothing. Like every tween they run on unscaled time unless
// told otherwise, so fades go on during pause and slow motion.
#pragma once

#include <string>

#include "platform/tween_handle.h"

class AudioMixer;
class AudioSource;

Tween DOFade(AudioSource& source, float endValue, float duration);
Tween DOPitch(AudioSource& source, float endValue, float duration);
// The parameter as GetFloat reads it, to endValue (decibels for volumes, a ratio for pitches). An unknown
// name, or a mixer no engine steps, gives an empty handle.
Tween DOSetFloat(AudioMixer& mixer, std::string floatName, float endValue, float duration);
