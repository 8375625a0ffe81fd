/*
 * Once per input update, compares the input model's pointers with the positions remembered from
 * the last pass, and sends the resulting moves, presses and scrolls, then text and keys, to the UI
 * event source. Install makes the bridge an engine system and subscribes Feed to the update event.
 * FeedPointer reads lastPositions while Feed gathers the new ones separately, so the map may be
 * replaced only after the pointer loop.
 */
#include "UiInputBridge.h"

UiInputBridge& UiInputBridge::Install(Engine& engine, Input& input, UiInputSource& source)
{
    UiInputBridge& bridge = engine.AddSystem(std::make_unique<UiInputBridge>(input, source));
    // The event and the bridge both end with the engine, so the subscription is never removed.
    engine.afterInputUpdate.Add(EventKey::Explicit(&bridge), [&bridge] { bridge.Feed(); });
    return bridge;
}

void UiInputBridge::Feed()
{
    std::map<int, Vector2> seen;
    for (const PointerState& pointer : input.pointers()) {
        FeedPointer(pointer);
        // A lifted finger is gone; the mouse stays where it is, and any touch has moved it away from there.
        if (!pointer.wasReleasedThisFrame || pointer.id == PointerState::kMousePointerId) {
            seen[pointer.id] = pointer.position;
        }
    }
    // A mouse missing from this pass keeps its old position, so its return to the same spot sends
    // no move. emplace leaves a position seen in this pass alone.
    if (const auto mouse = lastPositions.find(PointerState::kMousePointerId); mouse != lastPositions.end()) {
        seen.emplace(mouse->first, mouse->second);
    }
    lastPositions = std::move(seen);
    if (!input.inputString().empty()) source.Text(input.inputString());
    if (input.GetKeyDown(KeyCode::Escape)) source.Key(UiKey::Back);
    if (input.GetKeyDown(KeyCode::Return) || input.GetKeyDown(KeyCode::KeypadEnter)) source.Key(UiKey::Submit);
    if (input.GetKeyDown(KeyCode::Backspace)) source.Key(UiKey::Backspace);
    const bool control = input.GetKey(KeyCode::LeftControl) || input.GetKey(KeyCode::RightControl);
    // Paste needs V to go down while Control is held; pressing Control after V does nothing.
    if (control && input.GetKeyDown(KeyCode::V)) source.Key(UiKey::Paste);
    FeedNavigationKeys();
}

void UiInputBridge::FeedPointer(const PointerState& pointer)
{
    const auto last = lastPositions.find(pointer.id);
    // A pointer without a remembered position gets a move first, so a new touch at (40, 60) sends
    // move, then down, both at that point.
    if (last == lastPositions.end() || !(last->second == pointer.position)) source.PointerMove(pointer.id, pointer.position);
    if (pointer.id == PointerState::kMousePointerId) {
        FeedMouseButton(0, PointerButton::Left, pointer.position);
        FeedMouseButton(1, PointerButton::Right, pointer.position);
        FeedMouseButton(2, PointerButton::Middle, pointer.position);
        if (!(pointer.scrollDelta == Vector2(0, 0))) source.Scroll(pointer.position, pointer.scrollDelta);
        return;
    }
    // A touch that starts and ends within one update sends both events, down before up.
    if (pointer.wasPressedThisFrame) source.PointerDown(pointer.id, pointer.position);
    if (pointer.wasReleasedThisFrame) source.PointerUp(pointer.id, pointer.position);
}

void UiInputBridge::FeedMouseButton(int button, PointerButton as, Vector2 position)
{
    if (input.GetMouseButtonDown(button)) source.PointerDown(PointerState::kMousePointerId, position, as);
    if (input.GetMouseButtonUp(button)) source.PointerUp(PointerState::kMousePointerId, position, as);
}

// Tab and Shift+Tab, Down or Right and Up or Left move the menus' keyboard selection.
void UiInputBridge::FeedNavigationKeys()
{
    const bool shift = input.GetKey(KeyCode::LeftShift) || input.GetKey(KeyCode::RightShift);
    if (input.GetKeyDown(KeyCode::Tab)) source.Key(shift ? UiKey::Previous : UiKey::Next);
    if (input.GetKeyDown(KeyCode::DownArrow) || input.GetKeyDown(KeyCode::RightArrow)) source.Key(UiKey::Next);
    if (input.GetKeyDown(KeyCode::UpArrow) || input.GetKeyDown(KeyCode::LeftArrow)) source.Key(UiKey::Previous);
}
