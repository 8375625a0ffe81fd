// platform/immediate_gui.h: the immediate-mode controls of debug panels. Once a frame, after the late
// updates, every registered panel's Component::OnGUI runs; each call of Label, HorizontalSlider or Toggle lays
// out one row of a column in the screen's bottom-left corner (rows in call order, top to bottom, the column's
// bottom at the margin), answers the pointer input of this frame (mouse or touches, scripted ones included) and
// adds its quads and text to the overlay drawn over the UI. A panel registers itself (Add) while it is active.
//
// Developer tools only: the app installs the pass in developer builds, so in a release build Of() is null and
// no panel is ever drawn.
#pragma once

#include <string_view>
#include <vector>

#include "platform/engine.h"
#include "platform/rendering.h"

class Component;
class Input;

class ImmediateGui final : public EngineSystem, public OverlaySource {
public:
    static constexpr float kMargin = 10.0f;      // px from the screen's left and bottom edges
    static constexpr float kRowHeight = 30.0f;   // px per control
    static constexpr float kRowWidth = 360.0f;

    ImmediateGui(Engine& engine, RenderWorld& world);
    ~ImmediateGui() override;
    // Adds the pass over the world's overlay (the UI installed before stays under it). Once; a second call
    // returns the first.
    static ImmediateGui& Install(Engine& engine, RenderWorld& world);
    static ImmediateGui* Of(const Engine& engine);

    void Add(Component& panel);
    void Remove(Component& panel);

    // Controls; call them only from OnGUI.
    void Label(std::string_view text);
    // The value after this frame's pointer input: a press or drag on the row sets it by position.
    float HorizontalSlider(float value, float minimum, float maximum);
    // The value after this frame's pointer input: a press on the row flips it.
    bool Toggle(bool value, std::string_view text);

    // Where row `index` (0 at the top) of the current column lies, screen pixels from the bottom-left.
    Rect RowRect(int index) const;

    void OnAfterLateUpdate() override;
    void CollectOverlay(std::vector<OverlayItem>& out) override;

private:
    Rect NextRow();
    void Quad(const Rect& rect, Color color);
    void Text(const Rect& rect, std::string_view text);
    bool PressedIn(const Rect& rect) const;

    Engine& owner;
    OverlaySource* below = nullptr;
    std::vector<Ref<Component>> panels;
    std::vector<OverlayItem> items;
    int rows = 0;            // of the pass under way
    int columnRows = 0;      // of the last finished pass: the column's height
    int activeSlider = -1;   // the row whose slider a held pointer drags
};
