// The tween of one step of a step sequence, made from the step's kind, target and values.
#pragma once

#include <functional>

#include "platform/tween_handle.h"

class ZavSequenceStep;

// An empty handle when the step yields no tween: no target, a kind outside the table, the kind's component
// missing from the target, or a kind the engine has no animated property for. onPlay and onComplete, when
// given, become the tween's play and completion callbacks.
Tween MakeStepTween(ZavSequenceStep& step, std::function<void()> onPlay, std::function<void()> onComplete);
