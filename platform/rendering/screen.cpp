/*
 * Holds the screen's size, refresh rate, safe area and full-screen flag, and tells listeners when
 * the width or height changes.
 */
#include "platform/screen.h"

#include <algorithm>

Rect Screen::safeArea() const
{
    // A negative size marks "the whole screen", so the answer follows later size changes without
    // being set again.
    if (safe.width < 0.0f || safe.height < 0.0f) {
        return {0.0f, 0.0f, static_cast<float>(size.width), static_cast<float>(size.height)};
    }
    return safe;
}

void Screen::SetSize(int width, int height, int refreshRate)
{
    const Resolution next{std::max(1, width), std::max(1, height), std::max(1, refreshRate)};
    const bool changed = next.width != size.width || next.height != size.height;
    // The new size is stored before the event goes out, so listeners that ask the screen see it. A
    // changed refresh rate alone raises nothing.
    size = next;
    if (changed) resized.Raise(size.width, size.height);
}

void Screen::SetSafeArea(Rect area)
{
    const Rect whole{0.0f, 0.0f, static_cast<float>(size.width), static_cast<float>(size.height)};
    safe = area == whole ? Rect{0.0f, 0.0f, -1.0f, -1.0f} : area;
}

void Screen::SetResolution(int width, int height, bool fullScreen)
{
    // Set ahead of SetSize so that resize listeners already see the new mode.
    isFullScreen = fullScreen;
    SetSize(width, height, size.refreshRate);
}
