// The value side of a tween: what it reads when it starts and what it writes at each eased fraction. The
// timeline side (delay, loops, direction, sequences) never looks inside.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "platform/color.h"
#include "platform/math.h"

class TweenValue {
public:
    virtual ~TweenValue() = default;
    // Reads the start (from mode: reads the end and applies the start). Once, when the tween first starts.
    virtual void Startup() = 0;
    // Writes the value at an eased fraction (0 start, 1 end, beyond for overshooting eases), moved on by
    // `increments` whole changes (incremental loops).
    virtual void Apply(float eased, int increments) = 0;
    // From mode with the end value as the start; false when this kind of value has no such mode.
    virtual bool FromEnd(bool isRelative) = 0;

    bool relative = false;
    bool snapping = false;
};

// How each value kind adds, interpolates and snaps.
template <class T>
struct TweenValueTraits {
    static T Add(const T& a, const T& b) { return a + b; }
    static T At(const T& start, const T& end, float fraction) { return start + (end - start) * fraction; }
};

template <>
struct TweenValueTraits<int> {
    static int Add(int a, int b) { return a + b; }
    static int At(int start, int end, float fraction)
    {
        const float value = static_cast<float>(start) + static_cast<float>(end - start) * fraction;
        return Mathf::RoundToInt(value);
    }
};

template <>
struct TweenValueTraits<Quaternion> {
    // Relative rotations are composed after the start, in its own axes.
    static Quaternion Add(const Quaternion& a, const Quaternion& b) { return (a * b).normalized(); }
    static Quaternion At(const Quaternion& start, const Quaternion& end, float fraction);
};

template <>
struct TweenValueTraits<Color> {
    static Color Add(const Color& a, const Color& b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
    static Color At(const Color& s, const Color& e, float f)
    {
        return {s.r + (e.r - s.r) * f, s.g + (e.g - s.g) * f, s.b + (e.b - s.b) * f, s.a + (e.a - s.a) * f};
    }
};

float SnapValue(float value);
Vector2 SnapValue(Vector2 value);
Vector3 SnapValue(Vector3 value);
Vector4 SnapValue(Vector4 value);
inline int SnapValue(int value) { return value; }
inline Color SnapValue(const Color& value) { return value; }
inline Quaternion SnapValue(const Quaternion& value) { return value; }

// A value behind a getter and a setter, tweened to an end value (or from a value, in from mode).
template <class T>
class GetterSetterValue final : public TweenValue {
public:
    GetterSetterValue(std::function<T()> getterFunction, std::function<void(T)> setterFunction, T endValue)
        : getter(std::move(getterFunction)), setter(std::move(setterFunction)), target(endValue)
    {
    }

    void From(const T& value, bool isRelative)
    {
        mode = FromMode::Given;
        fromValue = value;
        fromRelative = isRelative;
    }
    bool FromEnd(bool isRelative) override
    {
        mode = FromMode::End;
        fromRelative = isRelative;
        return true;
    }

    void Startup() override
    {
        const T current = getter();
        if (mode == FromMode::None) {
            start = current;
            end = relative ? TweenValueTraits<T>::Add(current, target) : target;
            return;
        }
        end = current;
        const T given = mode == FromMode::End ? target : fromValue;
        start = fromRelative ? TweenValueTraits<T>::Add(current, given) : given;
        setter(Finish(start));
    }

    void Apply(float eased, int increments) override
    {
        setter(Finish(TweenValueTraits<T>::At(start, end, eased + static_cast<float>(increments))));
    }

private:
    enum class FromMode { None, End, Given };
    T Finish(const T& value) const { return snapping ? SnapValue(value) : value; }

    std::function<T()> getter;
    std::function<void(T)> setter;
    T target;   // the end value as given (an offset in relative mode)
    T fromValue{};
    T start{};
    T end{};
    FromMode mode = FromMode::None;
    bool fromRelative = false;
};

// A path of offsets from the value the property has when the tween starts, first and last zero, walked in
// equal parts of the eased time. Shakes and punches are such paths.
class OffsetPathValue final : public TweenValue {
public:
    OffsetPathValue(std::function<Vector3()> getterFunction, std::function<void(Vector3)> setterFunction,
                    std::vector<Vector3> pathOffsets)
        : getter(std::move(getterFunction)), setter(std::move(setterFunction)), offsets(std::move(pathOffsets))
    {
    }
    void Startup() override { base = getter(); }
    void Apply(float eased, int increments) override;
    bool FromEnd(bool) override { return false; }

private:
    std::function<Vector3()> getter;
    std::function<void(Vector3)> setter;
    std::vector<Vector3> offsets;
    Vector3 base;
};

// Offsets of a shake: vibrato shakes per second, each turned at most randomness degrees away from the opposite
// of the one before, scaled by strength per axis and shrinking towards the end when fadeOut.
// random01 gives uniform values in [0, 1].
std::vector<Vector3> ShakeOffsets(float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut,
                                  const std::function<float()>& random01);
// Offsets of a punch: swings along punch and back against it (scaled by elasticity), shrinking to rest.
std::vector<Vector3> PunchOffsets(Vector3 punch, float duration, int vibrato, float elasticity);
