// A colour as saved records keep it. (-1, -1, -1, -1) means that no colour was chosen.
#pragma once

#include "platform/color.h"

// Copies a platform colour into four floats and back, channel by channel, with no clamping. A
// fresh object holds -1 in every channel, the same value that DefaultValue() returns, so an unset
// colour can be told from black.
class SerializableColor {
public:
    SerializableColor() = default;
    SerializableColor(float r, float g, float b, float a) : R(r), G(g), B(b), A(a) {}

    Color GetColor() const { return {R, G, B, A}; }
    void SerializeColor(const Color& color)
    {
        R = color.r;
        G = color.g;
        B = color.b;
        A = color.a;
    }
    static SerializableColor DefaultValue() { return _DefaultValue; }

    float R = -1;
    float G = -1;
    float B = -1;
    float A = -1;

    template <class V>
    void Fields(V& v)
    {
        v("R", R);
        v("G", G);
        v("B", B);
        v("A", A);
    }

private:
    static const SerializableColor _DefaultValue;
};

// Defined outside the class because a static member of the class's own type needs the finished
// class; inline lets several sources include the header.
inline const SerializableColor SerializableColor::_DefaultValue{-1, -1, -1, -1};
