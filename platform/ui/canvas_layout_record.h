// What the last layout of a root canvas read, so that a later UI pass can tell that laying it out again would
// write nothing: the layout stamp of its tree's root as the layout began (every move of a UI rectangle, change
// of its fields, of children, components, activation, enabling, text or image is stamped there), the screen
// the safe-area roots were placed on, and the public settings of the layout components it met, bit for bit.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

class Canvas;
class Component;
class Screen;
class Transform;

class CanvasLayoutRecord {
public:
    // Nothing the last layout read differs from when it began.
    bool StillHolds(const Canvas& canvas, const Screen& screen);
    // A new record, taken just before the layout of the canvas runs.
    void Begin(const Canvas& canvas, const Screen& screen);
    // The settings of a layout component as the layout reads them; any other component is passed over.
    void Keep(const Component& component);

private:
    using Bits = std::array<std::uint32_t, 13>;
    struct Settings {
        const Component* component;
        Bits bits;
    };
    using ScreenBits = std::array<std::uint32_t, 6>;

    static bool Read(const Component& component, Bits& out);
    static ScreenBits ReadScreen(const Screen& screen);

    bool valid = false;
    const Transform* root = nullptr;
    std::uint64_t rootFoundAt = 0;   // the engine's hierarchy epoch when the root was last found
    std::uint64_t stamp = 0;
    ScreenBits screenBits{};
    std::vector<Settings> settings;
};
