// platform/ui_dropdown.h: a drop-down list. Its caption shows the chosen option; while open, the list of options
// hangs below it (above it when there is no room below), on a canvas of its own sorted above every page, with a
// clear veil behind it that closes the list when a pointer lands anywhere else.
// Mouse and touch: a tap on the drop-down opens or closes the list, a tap on an option chooses it.
// Keyboard: Submit on the selected drop-down opens the list at the chosen option; Next and Previous move the
// highlight through the options, Submit chooses the highlighted one and Back closes the list with no change.
#pragma once

#include <string>
#include <vector>

#include "platform/color.h"
#include "platform/event.h"
#include "platform/ui_events.h"
#include "platform/ui_widgets.h"

class GameObject;
class Image;
class Text;

class Dropdown final : public Selectable, public IPointerClickHandler, public INavigationHandler {
public:
    static constexpr int kListSortingOrder = 30000;

    struct OptionData {
        std::string text;
    };

    // Shows the chosen option's text; none shows nothing.
    Ref<Text> captionText;
    float itemHeight = 50.0f;       // in the canvas's units
    float itemFontSize = 28.0f;     // the largest; a long option is fitted to its row
    Color listColor{0.12f, 0.14f, 0.17f, 0.96f};
    Color itemColor{0.18f, 0.21f, 0.25f, 1.0f};
    Color highlightColor{0.33f, 0.55f, 0.85f, 1.0f};
    Color itemTextColor = Color::white();
    // The new value, after a choice by the player or SetValue.
    Event<int> onValueChanged;

    const std::vector<OptionData>& options() const { return entries; }
    void AddOptions(const std::vector<std::string>& texts);
    // No options left: the value becomes -1 (nothing chosen).
    void ClearOptions();
    // -1 (nothing chosen) up to the last option; values outside are brought inside.
    int value() const { return current; }
    void SetValue(int index) { Set(index, true); }
    void SetValueWithoutNotify(int index) { Set(index, false); }
    // The caption again from the chosen option (after its text changed).
    void RefreshShownValue();

    bool isExpanded() const { return list.get() != nullptr; }
    // The option the keyboard would choose, -1 while closed.
    int highlightedIndex() const { return isExpanded() ? highlighted : -1; }
    // The list's row for an option, null while closed.
    GameObject* ItemObject(int index) const;
    void Show();
    void Hide();

    void OnPointerClick(PointerEventData& eventData) override;
    bool OnNavigationKey(UiKey key) override;

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Set(int index, bool sendCallback);
    void Choose(int index);
    void Highlight(int index);
    GameObject& BuildList(Canvas& root);
    void BuildItem(GameObject& listObject, int index);
    GameObject& BuildBlocker(Canvas& root);
    void PlaceList(RectTransform& rect, float height, const Canvas& root) const;

    std::vector<OptionData> entries;
    int current = -1;
    int highlighted = -1;
    Ref<GameObject> list;
    Ref<GameObject> blocker;
    std::vector<Ref<Image>> rows;
};
