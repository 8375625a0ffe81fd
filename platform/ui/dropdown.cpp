/*
 * Runs a drop-down whose list exists only while open. Show builds a full-canvas blocker and a list
 * with one row per option; Hide discards both and forgets the rows. Rows are built in option
 * order, so one index serves the options, the rows and the current value. Clicks on a row and the
 * Submit key both end in Choose, which closes the list before the value changes.
 */
#include "platform/ui_dropdown.h"

#include <algorithm>

#include "platform/canvas.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/rect_transform.h"
#include "platform/ui_graphics.h"
#include "platform/ui_text.h"

namespace {

// Anchors and pivot come first because the sizes and positions callers set next are measured from
// them.
RectTransform& AddRect(GameObject& object, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot)
{
    RectTransform& rect = object.AddComponent<RectTransform>();
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetPivot(pivot);
    return rect;
}

// A canvas of its own over the pages, taking its own pointer hits.
void SortAbove(GameObject& object, int sortingOrder)
{
    // Without override sorting the new canvas would take its parent's order, as
    // effectiveSortingOrder shows.
    Canvas& canvas = object.AddComponent<Canvas>();
    canvas.SetOverrideSorting(true);
    canvas.SetSortingOrder(sortingOrder);
    object.AddComponent<GraphicRaycaster>();
}

// Removed from hits and drawing at once; the objects go at the end of the frame.
void Discard(Engine& engine, Ref<GameObject>& object)
{
    // An empty reference is skipped, so Hide may run when nothing is open or several times in a
    // row.
    if (!object) return;
    object->SetActive(false);
    engine.Destroy(*object);
    object = {};
}

}  // namespace

// The first option becomes current when there was none, without raising onValueChanged.
void Dropdown::AddOptions(const std::vector<std::string>& texts)
{
    for (const std::string& text : texts) entries.push_back({text});
    if (current < 0 && !entries.empty()) current = 0;
    RefreshShownValue();
}

// The list closes first, since its rows stand for the entries about to go.
void Dropdown::ClearOptions()
{
    Hide();
    entries.clear();
    current = -1;
    RefreshShownValue();
}

// Out-of-range values are clamped, and -1 means no option: with three options 7 becomes 2, and
// with none every index becomes -1. The caption is updated before listeners run, and setting the
// current value again raises nothing.
void Dropdown::Set(int index, bool sendCallback)
{
    index = std::clamp(index, -1, static_cast<int>(entries.size()) - 1);
    if (index == current) return;
    current = index;
    RefreshShownValue();
    if (sendCallback) onValueChanged.Raise(current);
}

void Dropdown::RefreshShownValue()
{
    if (captionText) captionText->SetText(current >= 0 ? entries[static_cast<std::size_t>(current)].text : std::string());
}

// Null while the list is closed, for an index out of range, or when the row's image is gone.
GameObject* Dropdown::ItemObject(int index) const
{
    if (!isExpanded() || index < 0 || index >= static_cast<int>(rows.size()) || !rows[static_cast<std::size_t>(index)]) {
        return nullptr;
    }
    return &rows[static_cast<std::size_t>(index)]->gameObject();
}

// Does nothing when already open, empty, not interactable or outside a canvas. Rows must exist
// before Highlight can colour them; with no current value the first is highlighted.
void Dropdown::Show()
{
    if (isExpanded() || entries.empty() || !IsInteractable() || !isActiveAndEnabled()) return;
    Canvas* canvas = GetComponentInParent<Canvas>();
    if (!canvas) return;
    Canvas& root = canvas->rootCanvas();
    blocker = &BuildBlocker(root);
    list = &BuildList(root);
    Highlight(std::max(current, 0));
    Select();
}

void Dropdown::Hide()
{
    Discard(engine(), list);
    Discard(engine(), blocker);
    rows.clear();
    highlighted = -1;
}

// The blocker hangs under the root canvas, not under this object, so it would stay and catch taps
// if it were not discarded here.
void Dropdown::OnDisable()
{
    Hide();
    Selectable::OnDisable();
}

void Dropdown::OnDestroy()
{
    Hide();
}

void Dropdown::OnPointerClick(PointerEventData& eventData)
{
    if (eventData.button != PointerButton::Left || !IsInteractable()) return;
    if (isExpanded()) {
        Hide();
    } else {
        Show();
    }
}

// True means the key is used up, and EventSystem does nothing more with it. While closed, Submit
// counts as used only if Show really opened the list. While open, the highlight stops at either
// end without wrapping, and Back closes just the list, so backAction is not raised.
bool Dropdown::OnNavigationKey(UiKey key)
{
    if (!isExpanded()) {
        if (key != UiKey::Submit || !IsInteractable()) return false;
        Show();
        return isExpanded();
    }
    const int count = static_cast<int>(entries.size());
    switch (key) {
        case UiKey::Next: Highlight(std::min(highlighted + 1, count - 1)); return true;
        case UiKey::Previous: Highlight(std::max(highlighted - 1, 0)); return true;
        case UiKey::Submit: Choose(highlighted); return true;
        case UiKey::Back: Hide(); return true;
        case UiKey::Backspace:
        case UiKey::Paste: return false;
    }
    return false;
}

// The index must be passed by value: Submit passes the highlighted field, which Hide resets to -1.
// Listeners of the value change find the list already closed.
void Dropdown::Choose(int index)
{
    Hide();
    Select();
    SetValue(index);
}

void Dropdown::Highlight(int index)
{
    highlighted = index;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i]) rows[i]->SetColor(static_cast<int>(i) == index ? highlightColor : itemColor);
    }
}

// The veil covers the whole root canvas just below the list: a tap anywhere else closes the list and goes no
// further, so nothing behind reacts to it.
GameObject& Dropdown::BuildBlocker(Canvas& root)
{
    GameObject& object = engine().CreateGameObject("Blocker", root.transform());
    RectTransform& rect = AddRect(object, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f});
    rect.SetSizeDelta({0.0f, 0.0f});
    SortAbove(object, kListSortingOrder - 1);
    // Fully transparent, but still a graphic for the pointer to hit.
    object.AddComponent<Image>().SetColor(Color(0.0f, 0.0f, 0.0f, 0.0f));
    Button& button = object.AddComponent<Button>();
    button.navigation = NavigationMode::None;
    button.transition = Transition::None;
    button.onClick.Add(*this, 0, [this] { Hide(); });
    return object;
}

GameObject& Dropdown::BuildList(Canvas& root)
{
    GameObject& object = engine().CreateGameObject("Dropdown List", transform());
    // Anchored along the drop-down's bottom edge with the pivot at the list's top, so it hangs
    // down at the same width.
    RectTransform& rect = AddRect(object, {0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 1.0f});
    const float height = itemHeight * static_cast<float>(entries.size());
    rect.SetSizeDelta({0.0f, height});
    rect.SetAnchoredPosition({0.0f, 0.0f});
    PlaceList(rect, height, root);
    SortAbove(object, kListSortingOrder);
    object.AddComponent<Image>().SetColor(listColor);
    rows.clear();
    for (int i = 0; i < static_cast<int>(entries.size()); ++i) BuildItem(object, i);
    return object;
}

// Below the drop-down, or above it when the root canvas has no room below.
void Dropdown::PlaceList(RectTransform& rect, float height, const Canvas& root) const
{
    const auto* own = GetComponent<RectTransform>();
    const auto* rootRect = root.GetComponent<RectTransform>();
    if (!own || !rootRect) return;
    Vector3 ownCorners[4], rootCorners[4];
    own->GetWorldCorners(ownCorners);
    rootRect->GetWorldCorners(rootCorners);
    // The list's height is in local units and the corners are in world units, hence the scale.
    // With the drop-down's bottom at 150, a height of 200 and scale 1, the list would end at -50;
    // under a root bottom of 0 it flips above. Half a unit of overshoot is tolerated.
    const float below = ownCorners[0].y - height * transform().lossyScale().y;
    if (below >= rootCorners[0].y - 0.5f) return;
    rect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rect.SetPivot({0.5f, 0.0f});
    rect.SetAnchoredPosition({0.0f, 0.0f});
}

void Dropdown::BuildItem(GameObject& listObject, int index)
{
    GameObject& item = engine().CreateGameObject("Item " + std::to_string(index), listObject.transform());
    RectTransform& rect = AddRect(item, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f});
    // Each row is 2 shorter than its slot and starts 1 lower, leaving a gap. With an item height
    // of 40, row 2 fills 81 to 119 of the slot from 80 to 120.
    rect.SetSizeDelta({0.0f, itemHeight - 2.0f});
    rect.SetAnchoredPosition({0.0f, -itemHeight * static_cast<float>(index) - 1.0f});
    Image& background = item.AddComponent<Image>();
    background.SetColor(itemColor);
    Button& button = item.AddComponent<Button>();
    button.navigation = NavigationMode::None;
    button.transition = Transition::None;
    button.SetTargetGraphic(&background);
    button.onClick.Add(*this, static_cast<std::uint64_t>(index) + 1, [this, index] { Choose(index); });
    // Highlight and ItemObject look rows up by option index, so rows must be added in that order.
    rows.emplace_back(&background);

    GameObject& label = engine().CreateGameObject("Label", item.transform());
    RectTransform& labelRect = AddRect(label, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f});
    // The centred pivot splits the 24 into a margin of 12 on each side.
    labelRect.SetSizeDelta({-24.0f, 0.0f});
    Text& text = label.AddComponent<Text>();
    text.SetSupportRichText(false);   // option texts are shown as written
    text.SetText(entries[static_cast<std::size_t>(index)].text);
    text.SetFontSize(itemFontSize);
    text.SetResizeTextForBestFit(true);
    text.SetResizeTextBounds(10.0f, itemFontSize);
    text.SetAlignment(TextAnchor::MiddleLeft);
    text.SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    text.SetColor(itemTextColor);
    // The pointer passes through the label to the row's image behind it.
    text.SetRaycastTarget(false);
}
