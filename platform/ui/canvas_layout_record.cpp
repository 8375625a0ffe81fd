/*
 * Remembers what a canvas's layout depended on, so a later call can tell whether that layout still
 * stands. Begin captures the root, its layout stamp and the screen, then Keep adds the settings of
 * each layout component as raw bits. StillHolds compares all of this with the present state and
 * answers false at the first difference.
 */
#include "platform/ui/canvas_layout_record.h"

#include <cstring>
#include <type_traits>

#include "platform/canvas.h"
#include "platform/component_cast.h"
#include "platform/engine.h"
#include "platform/same_bits.h"
#include "platform/screen.h"
#include "platform/transform.h"
#include "platform/ui_layout.h"

namespace {

// Packs setting values, each as the bits of one 32-bit word.
class CanvasLayoutRecordPacker {
public:
    // Zeroing first gives unused words a fixed value. StillHolds reuses one buffer for components
    // of different kinds, and leftovers from a longer one would otherwise look like a change.
    explicit CanvasLayoutRecordPacker(std::array<std::uint32_t, 13>& into) : out(into) { out.fill(0); }
    CanvasLayoutRecordPacker& operator<<(float value)
    {
        // The float's bits are copied unconverted, so even 0 and -0 count as different.
        std::memcpy(&out[at++], &value, sizeof value);
        return *this;
    }
    CanvasLayoutRecordPacker& operator<<(int value)
    {
        out[at++] = static_cast<std::uint32_t>(value);
        return *this;
    }
    CanvasLayoutRecordPacker& operator<<(bool value) { return *this << static_cast<int>(value); }
    CanvasLayoutRecordPacker& operator<<(Vector2 value) { return *this << value.x << value.y; }
    CanvasLayoutRecordPacker& operator<<(const RectOffset& value)
    {
        return *this << value.left << value.right << value.top << value.bottom;
    }
    template <class E>
        requires std::is_enum_v<E>
    CanvasLayoutRecordPacker& operator<<(E value)
    {
        return *this << static_cast<int>(value);
    }

private:
    // A component may pack at most 13 words. The grid uses them all: padding 4, cell size and
    // spacing 2 each, and five single values; one more setting there needs a larger array.
    std::array<std::uint32_t, 13>& out;
    std::size_t at = 0;
};

}  // namespace

bool CanvasLayoutRecord::Read(const Component& component, Bits& out)
{
    CanvasLayoutRecordPacker pack(out);
    // Types are matched exactly, so a class derived from one of these falls through to false and
    // Keep stores nothing for it.
    if (ComponentCast::IsExactly<LayoutElement>(component)) {
        const auto& element = static_cast<const LayoutElement&>(component);
        pack << element.ignoreLayout << element.minWidth << element.minHeight << element.preferredWidth
             << element.preferredHeight << element.flexibleWidth << element.flexibleHeight;
        return true;
    }
    if (ComponentCast::IsExactly<HorizontalLayoutGroup>(component) ||
        ComponentCast::IsExactly<VerticalLayoutGroup>(component)) {
        // Both group kinds are read through their shared base. The kind itself is not packed, as
        // bits are only compared with earlier bits of the same component.
        const auto& group = static_cast<const HorizontalOrVerticalLayoutGroup&>(component);
        pack << group.padding << group.childAlignment << group.spacing << group.childControlWidth
             << group.childControlHeight << group.childForceExpandWidth << group.childForceExpandHeight;
        return true;
    }
    if (ComponentCast::IsExactly<GridLayoutGroup>(component)) {
        const auto& grid = static_cast<const GridLayoutGroup&>(component);
        pack << grid.padding << grid.childAlignment << grid.cellSize << grid.spacing << grid.startCorner
             << grid.startAxis << grid.constraint << grid.constraintCount;
        return true;
    }
    if (ComponentCast::IsExactly<ContentSizeFitter>(component)) {
        const auto& fitter = static_cast<const ContentSizeFitter&>(component);
        pack << fitter.horizontalFit << fitter.verticalFit;
        return true;
    }
    if (ComponentCast::IsExactly<AspectRatioFitter>(component)) {
        const auto& fitter = static_cast<const AspectRatioFitter&>(component);
        pack << fitter.aspectMode << fitter.aspectRatio;
        return true;
    }
    return false;
}

CanvasLayoutRecord::ScreenBits CanvasLayoutRecord::ReadScreen(const Screen& screen)
{
    const Rect area = screen.safeArea();
    const float values[6] = {static_cast<float>(screen.width()), static_cast<float>(screen.height()), area.x, area.y,
                             area.width, area.height};
    // Must have room for six 32-bit words, one for each value above.
    ScreenBits bits{};
    std::memcpy(bits.data(), values, sizeof values);
    return bits;
}

// The root of the canvas's tree can change only with a new parent somewhere above it, which the engine's hierarchy
// epoch counts: while that stays, the root found before is the root.
bool CanvasLayoutRecord::StillHolds(const Canvas& canvas, const Screen& screen)
{
    if (!valid) return false;
    const std::uint64_t hierarchy = canvas.engine().hierarchyEpoch();
    if (hierarchy != rootFoundAt) {
        // Only the address of the old root is compared here; it is not read until it is known to
        // be the current root. Storing the new epoch then spares later calls this climb.
        if (&canvas.transform().root() != root) return false;
        rootFoundAt = hierarchy;
    }
    if (root->layoutStamp() != stamp) return false;
    const ScreenBits now = ReadScreen(screen);
    if (!SameBits(now, screenBits)) return false;
    Bits bits{};
    // The settings are plain fields that can be written without any notice, so each is read again.
    // Kept components must therefore still exist at this point.
    for (const Settings& kept : settings) {
        Read(*kept.component, bits);
        if (!SameBits(bits, kept.bits)) return false;
    }
    return true;
}

// Must come before the Keep calls of a layout pass, because it drops the settings kept earlier.
// The record counts as valid from here on.
void CanvasLayoutRecord::Begin(const Canvas& canvas, const Screen& screen)
{
    const Transform& top = canvas.transform().root();
    valid = true;
    root = &top;
    rootFoundAt = canvas.engine().hierarchyEpoch();
    stamp = top.layoutStamp();
    screenBits = ReadScreen(screen);
    settings.clear();
}

void CanvasLayoutRecord::Keep(const Component& component)
{
    Settings kept{&component, {}};
    // Components that Read does not know leave no entry, so a change in their settings is not
    // noticed through this list.
    if (Read(component, kept.bits)) settings.push_back(kept);
}
