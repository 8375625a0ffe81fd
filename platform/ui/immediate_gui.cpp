/*
 * Rebuilds a column of labels, sliders and toggles on each pass and hands it over as overlay
 * items. OnAfterLateUpdate clears the old items and lets the active panels call the widget
 * methods, which claim rows in call order and append quads and text. CollectOverlay copies them
 * out after the items of the source that was there before. Widget values are not stored between
 * passes, so a widget returns its new value and the caller has to keep it.
 */
#include "platform/immediate_gui.h"

#include <algorithm>
#include <string>

#include "platform/component.h"
#include "platform/input.h"

namespace {
constexpr float kPadding = 8.0f;
constexpr float kFontSize = 16.0f;
constexpr int kMiddleLeft = 3;
const Color kRowBack(0.0f, 0.0f, 0.0f, 0.55f);
const Color kTrack(0.55f, 0.55f, 0.55f, 1.0f);
const Color kThumb(0.95f, 0.95f, 0.95f, 1.0f);
const Color kOn(0.3f, 0.8f, 0.35f, 1.0f);
const Color kOff(0.35f, 0.35f, 0.35f, 1.0f);

float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }
}  // namespace

// below is read before Install makes this object the overlay source; read afterwards it would be
// this object, and CollectOverlay would call itself without end.
ImmediateGui::ImmediateGui(Engine& engine, RenderWorld& world) : owner(engine), below(world.overlaySource()) {}

ImmediateGui::~ImmediateGui() = default;

ImmediateGui& ImmediateGui::Install(Engine& engine, RenderWorld& world)
{
    if (ImmediateGui* existing = Of(engine)) return *existing;
    ImmediateGui& gui = engine.AddSystem(std::make_unique<ImmediateGui>(engine, world));
    world.SetOverlaySource(&gui);
    return gui;
}

ImmediateGui* ImmediateGui::Of(const Engine& engine)
{
    return engine.GetSystem<ImmediateGui>();
}

void ImmediateGui::Add(Component& panel)
{
    const bool known = std::any_of(panels.begin(), panels.end(), [&](const Ref<Component>& p) { return p.get() == &panel; });
    if (!known) panels.emplace_back(&panel);
}

void ImmediateGui::Remove(Component& panel)
{
    std::erase_if(panels, [&](const Ref<Component>& p) { return !p || p.get() == &panel; });
}

void ImmediateGui::OnAfterLateUpdate()
{
    items.clear();
    rows = 0;
    // Iterates over a copy, because a panel that adds or removes panels while drawing would
    // invalidate iterators into the member.
    const std::vector<Ref<Component>> list = panels;
    for (const Ref<Component>& panel : list) {
        if (panel && panel->isActiveAndEnabled()) ComponentHooks::Gui(*panel, *this);
    }
    columnRows = rows;
    // A slider is known only by its row number, so a held row that no longer exists is let go.
    if (activeSlider >= rows) activeSlider = -1;
}

void ImmediateGui::CollectOverlay(std::vector<OverlayItem>& out)
{
    if (below) below->CollectOverlay(out);
    out.insert(out.end(), items.begin(), items.end());
}

// The column height comes from the previous pass, as the current count is not known yet. With
// columnRows at 3, row 0 starts at kMargin plus two row heights and row 2 at kMargin.
Rect ImmediateGui::RowRect(int index) const
{
    const float top = kMargin + kRowHeight * static_cast<float>(std::max(columnRows, index + 1));
    return {kMargin, top - kRowHeight * static_cast<float>(index + 1), kRowWidth, kRowHeight};
}

Rect ImmediateGui::NextRow()
{
    const Rect rect = RowRect(rows);
    ++rows;
    Quad(rect, kRowBack);
    return rect;
}

void ImmediateGui::Quad(const Rect& rect, Color color)
{
    items.push_back(OverlayItem::Quad(rect, color));
}

void ImmediateGui::Text(const Rect& rect, std::string_view text)
{
    Quad({rect.x + kPadding, rect.y, rect.width - 2.0f * kPadding, rect.height}, Color(1.0f, 1.0f, 1.0f, 1.0f));
    OverlayItem& item = items.back();
    item.text = std::string(text);
    item.fontSize = kFontSize;
    item.alignment = kMiddleLeft;
}

bool ImmediateGui::PressedIn(const Rect& rect) const
{
    const Input* input = Input::Of(owner);
    if (!input) return false;
    for (const PointerState& pointer : input->pointers()) {
        if (pointer.wasPressedThisFrame && rect.Contains(pointer.position)) return true;
    }
    return false;
}

void ImmediateGui::Label(std::string_view text)
{
    Text(NextRow(), text);
}

float ImmediateGui::HorizontalSlider(float value, float minimum, float maximum)
{
    const int row = rows;
    const Rect rect = NextRow();
    const Rect track{rect.x + kPadding, rect.y + rect.height * 0.5f - 2.0f, rect.width - 2.0f * kPadding, 4.0f};
    // The press claims the slider, which then follows the pointer even outside its row until no
    // pointer is held.
    if (PressedIn(rect)) activeSlider = row;
    const Input* input = Input::Of(owner);
    if (activeSlider == row && input) {
        const std::vector<PointerState> pointers = input->pointers();
        const auto held = std::find_if(pointers.begin(), pointers.end(), [](const PointerState& p) { return p.isPressed; });
        if (held == pointers.end()) {
            activeSlider = -1;
        } else {
            // A pointer a quarter of the way along the track gives 2.5 for a range of 0 to 10.
            value = minimum + Clamp01((held->position.x - track.x) / track.width) * (maximum - minimum);
        }
    }
    const float span = maximum - minimum;
    const float share = span != 0.0f ? Clamp01((value - minimum) / span) : 0.0f;
    Quad(track, kTrack);
    Quad({track.x + share * track.width - 5.0f, rect.y + 5.0f, 10.0f, rect.height - 10.0f}, kThumb);
    return value;
}

bool ImmediateGui::Toggle(bool value, std::string_view text)
{
    const Rect rect = NextRow();
    if (PressedIn(rect)) value = !value;
    const float box = rect.height - 12.0f;
    Quad({rect.x + kPadding, rect.y + 6.0f, box, box}, value ? kOn : kOff);
    // Text adds its own kPadding, so the words start 8 units to the right of the box.
    Text({rect.x + box + kPadding, rect.y, rect.width - box - kPadding, rect.height}, text);
    return value;
}
