// Tweens of transforms. The getters and setters hold the game object by Ref, so a tween that outlives its
// object (safe mode off, or inside a sequence) reads zero and writes nothing instead of touching freed memory.
#include "platform/tween_shortcuts.h"

#include "platform/tween.h"

namespace {
using TransformRead = Vector3 (Transform::*)() const;
using TransformWrite = void (Transform::*)(const Vector3&);

// Takes the property as a member pointer, so one reader serves positions, scales and Euler angles.
// The Ref is captured by value and the transform is fetched at each call, so the closure doesn't
// depend on the caller's Transform reference.
std::function<Vector3()> Reader(const Ref<GameObject>& object, TransformRead read)
{
    return [object, read] { return object ? (object->transform().*read)() : Vector3{}; };
}

// Goes in a pair with Reader: both must name the same property, since a tween reads its start
// through one and writes its progress through the other.
std::function<void(Vector3)> Writer(const Ref<GameObject>& object, TransformWrite write)
{
    return [object, write](Vector3 value) {
        if (object) (object->transform().*write)(value);
    };
}

// Shared by the move and scale shortcuts. The engine is found through the game object, and
// SetTarget ties the tween to that object, so in safe mode the engine's step can kill the tween
// once the object is destroyed.
Tween VectorTween(Transform& transform, TransformRead read, TransformWrite write, Vector3 endValue, float duration)
{
    GameObject& owner = transform.gameObject();
    const Ref<GameObject> object(owner);
    return Tweens(owner.engine()).ToValue(Reader(object, read), Writer(object, write), endValue, duration).SetTarget(owner);
}

// Turns through quaternions instead of angle triples. The Euler angles are converted once, when
// the tween is made, so end angles a full turn apart give the same end orientation.
Tween RotationTween(Transform& transform, bool world, Vector3 endEulerAngles, float duration)
{
    GameObject& owner = transform.gameObject();
    const Ref<GameObject> object(owner);
    // Both returns must be a Quaternion, because the lambda's return type is deduced from them;
    // that type also selects the Quaternion overload of ToValue.
    auto getter = [object, world] {
        if (!object) return Quaternion::identity();
        return world ? object->transform().rotation() : object->transform().localRotation();
    };
    // Has to choose the same space as the getter: a world rotation written back as a local one
    // would be off by the parent's rotation.
    auto setter = [object, world](Quaternion value) {
        if (!object) return;
        if (world) {
            object->transform().SetRotation(value);
        } else {
            object->transform().SetLocalRotation(value);
        }
    };
    return Tweens(owner.engine()).ToValue(getter, setter, Quaternion::Euler(endEulerAngles), duration).SetTarget(owner);
}

// There is no end value here: Shake builds a path of offsets from the strength and the engine's
// random numbers, and the getter supplies the value they start from.
Tween ShakeTween(Transform& transform, TransformRead read, TransformWrite write, float duration, Vector3 strength,
                 int vibrato, float randomness, bool fadeOut)
{
    GameObject& owner = transform.gameObject();
    const Ref<GameObject> object(owner);
    return Tweens(owner.engine())
        .Shake(Reader(object, read), Writer(object, write), duration, strength, vibrato, randomness, fadeOut)
        .SetTarget(owner);
}

// Built like ShakeTween, but the path comes from the punch vector and elasticity and draws no
// random numbers.
Tween PunchTween(Transform& transform, TransformRead read, TransformWrite write, Vector3 punch, float duration,
                 int vibrato, float elasticity)
{
    GameObject& owner = transform.gameObject();
    const Ref<GameObject> object(owner);
    return Tweens(owner.engine())
        .Punch(Reader(object, read), Writer(object, write), punch, duration, vibrato, elasticity)
        .SetTarget(owner);
}

}  // namespace

// Works in world space. Snapping can still be set on the returned handle, because making a tween
// doesn't move it; its first move comes later.
Tween DOMove(Transform& transform, Vector3 endValue, float duration, bool snapping)
{
    return VectorTween(transform, &Transform::position, &Transform::SetPosition, endValue, duration)
        .SetSnapping(snapping);
}

// The end value is relative to the parent, so the object still follows a parent that moves during
// the tween.
Tween DOLocalMove(Transform& transform, Vector3 endValue, float duration, bool snapping)
{
    return VectorTween(transform, &Transform::localPosition, &Transform::SetLocalPosition, endValue, duration)
        .SetSnapping(snapping);
}

// World rotation: the `true` makes both the getter and the setter use the world space accessors.
Tween DORotate(Transform& transform, Vector3 endEulerAngles, float duration)
{
    return RotationTween(transform, true, endEulerAngles, duration);
}

Tween DOLocalRotate(Transform& transform, Vector3 endEulerAngles, float duration)
{
    return RotationTween(transform, false, endEulerAngles, duration);
}

// Reads and writes the local scale, so the parent's scale still multiplies the result.
Tween DOScale(Transform& transform, Vector3 endValue, float duration)
{
    return VectorTween(transform, &Transform::localScale, &Transform::SetLocalScale, endValue, duration);
}

// Uniform scale: an end value of 2 becomes (2, 2, 2), whatever proportions the object starts with.
Tween DOScale(Transform& transform, float endValue, float duration)
{
    return DOScale(transform, Vector3(endValue, endValue, endValue), duration);
}

// Shakes the local position, so an object under a moving parent is carried along while it shakes.
Tween DOShakePosition(Transform& transform, float duration, Vector3 strength, int vibrato, float randomness,
                      bool snapping, bool fadeOut)
{
    return ShakeTween(transform, &Transform::localPosition, &Transform::SetLocalPosition, duration, strength, vibrato,
                      randomness, fadeOut)
        .SetSnapping(snapping);
}

// The same strength on every axis: 0.5 becomes (0.5, 0.5, 0.5). Pass a vector with a zero in it to
// leave an axis still.
Tween DOShakePosition(Transform& transform, float duration, float strength, int vibrato, float randomness,
                      bool snapping, bool fadeOut)
{
    return DOShakePosition(transform, duration, Vector3(strength, strength, strength), vibrato, randomness, snapping,
                           fadeOut);
}

// Uses local Euler angles, not quaternions as DOLocalRotate does, because the offset path works on
// a Vector3.
Tween DOShakeRotation(Transform& transform, float duration, Vector3 strength, int vibrato, float randomness,
                      bool fadeOut)
{
    return ShakeTween(transform, &Transform::localEulerAngles, &Transform::SetLocalEulerAngles, duration, strength,
                      vibrato, randomness, fadeOut);
}

Tween DOShakeRotation(Transform& transform, float duration, float strength, int vibrato, float randomness,
                      bool fadeOut)
{
    return DOShakeRotation(transform, duration, Vector3(strength, strength, strength), vibrato, randomness, fadeOut);
}

Tween DOShakeScale(Transform& transform, float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut)
{
    return ShakeTween(transform, &Transform::localScale, &Transform::SetLocalScale, duration, strength, vibrato,
                      randomness, fadeOut);
}

Tween DOShakeScale(Transform& transform, float duration, float strength, int vibrato, float randomness, bool fadeOut)
{
    return DOShakeScale(transform, duration, Vector3(strength, strength, strength), vibrato, randomness, fadeOut);
}

// Like the position shake it acts on the local position, and the punch vector is therefore in the
// parent's space.
Tween DOPunchPosition(Transform& transform, Vector3 punch, float duration, int vibrato, float elasticity,
                      bool snapping)
{
    return PunchTween(transform, &Transform::localPosition, &Transform::SetLocalPosition, punch, duration, vibrato,
                      elasticity)
        .SetSnapping(snapping);
}

// The punch is a set of Euler angles, one per axis, applied to the local rotation.
Tween DOPunchRotation(Transform& transform, Vector3 punch, float duration, int vibrato, float elasticity)
{
    return PunchTween(transform, &Transform::localEulerAngles, &Transform::SetLocalEulerAngles, punch, duration,
                      vibrato, elasticity);
}

Tween DOPunchScale(Transform& transform, Vector3 punch, float duration, int vibrato, float elasticity)
{
    return PunchTween(transform, &Transform::localScale, &Transform::SetLocalScale, punch, duration, vibrato,
                      elasticity);
}
