// platform/ui_widgets.h: controls. A selectable is interactable only while its own flag and every canvas group
// above it allow; a control that is not interactable still takes ray casts (it blocks what lies under it) but
// does nothing. Its state tints its target graphic.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/event.h"
#include "platform/object.h"
#include "platform/ui_events.h"
#include "platform/ui_graphics.h"

class RectTransform;
class Text;

struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor{0.961f, 0.961f, 0.961f, 1.0f};
    Color pressedColor{0.784f, 0.784f, 0.784f, 1.0f};
    Color selectedColor{0.961f, 0.961f, 0.961f, 1.0f};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.502f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;
};

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };
enum class Transition { None, ColorTint };
// Whether the keyboard's Tab and arrows reach a selectable.
enum class NavigationMode { None, Automatic };

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    bool interactable() const { return isInteractableFlag; }
    void SetInteractable(bool value);
    // The flag and every canvas group above.
    bool IsInteractable() const;
    Transition transition = Transition::ColorTint;
    NavigationMode navigation = NavigationMode::Automatic;
    ColorBlock colors;
    const Ref<Graphic>& targetGraphic() const { return target; }
    void SetTargetGraphic(Graphic* graphic);
    SelectionState currentSelectionState() const;
    void Select();
    // Reachable by the keyboard now: navigable, active, interactable and under groups and a canvas that take input.
    bool IsNavigable() const;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnSelect() override;
    void OnDeselect() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override { UpdateTint(); }   // canvas groups change without telling
    void OnDisable() override;
    void UpdateTint();

private:
    Ref<Graphic> target;
    bool isInteractableFlag = true;
    bool pointerInside = false;
    bool pointerDown = false;
    bool hasSelection = false;
};

class Button final : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;
    void OnPointerClick(PointerEventData& eventData) override;
    // The keyboard's press: the same as a click when the button is interactable.
    void Press();
};

class Toggle;

// At most one toggle of the group is on; with allowSwitchOff false, exactly one once any is on.
class ToggleGroup final : public Component {
public:
    bool allowSwitchOff = false;
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool sendCallback = true);
    // Engine-internal: kept by the toggles.
    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    void NotifyToggleOn(Toggle& toggle, bool sendCallback);

private:
    std::vector<Ref<Toggle>> toggles;
};

class Toggle final : public Selectable, public IPointerClickHandler {
public:
    Event<bool> onValueChanged;
    bool isOn() const { return on; }
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }
    ToggleGroup* group() const { return groupRef.get(); }
    void SetGroup(ToggleGroup* value);
    // The checkmark: shown while on.
    const Ref<Graphic>& graphic() const { return checkmark; }
    void SetGraphic(Graphic* value);

    void OnPointerClick(PointerEventData& eventData) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool sendCallback);
    void ShowCheckmark();
    Ref<ToggleGroup> groupRef;
    Ref<Graphic> checkmark;
    bool on = false;
};

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider final : public Selectable, public IDragHandler {
public:
    Event<float> onValueChanged;
    float minValue() const { return low; }
    float maxValue() const { return high; }
    void SetRange(float min, float max);
    bool wholeNumbers() const { return whole; }
    void SetWholeNumbers(bool value);
    float value() const { return current; }
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    float normalizedValue() const;
    void SetNormalizedValue(float value) { SetValue(Mathf::Lerp(low, high, value)); }
    SliderDirection direction = SliderDirection::LeftToRight;
    // The fill stretches to the value; the handle sits at it (both anchored in their parents).
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;

private:
    void Set(float value, bool sendCallback);
    float Clamped(float value) const;
    void UpdateVisuals();
    void UpdateFromPointer(const PointerEventData& eventData);
    float low = 0.0f;
    float high = 1.0f;
    bool whole = false;
    float current = 0.0f;
};

enum class ContentType { Standard, Autocorrected, IntegerNumber, DecimalNumber, Alphanumeric, Name, EmailAddress,
                         Password, Pin };

class InputField final : public Selectable, public IPointerClickHandler, public ITextInputHandler {
public:
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& text() const { return content; }
    // Filtered by the content type and cut to the character limit.
    void SetText(std::string value) { Set(std::move(value), true); }
    void SetTextWithoutNotify(std::string value) { Set(std::move(value), false); }
    // Code points; 0 is no limit.
    int characterLimit() const { return limit; }
    void SetCharacterLimit(int count);
    ContentType contentType() const { return type; }
    void SetContentType(ContentType value);
    bool multiLine = false;
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;

    bool isFocused() const { return focused; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& eventData) override;
    void OnDeselect() override;
    void OnTextInput(const std::string& utf8) override;
    void OnKey(UiKey key) override;

    // value without the characters the content type refuses, each judged against the characters kept before it.
    static std::string Filter(ContentType type, std::string_view value, bool multiLine);

private:
    void Set(std::string value, bool sendCallback);
    void UpdateLabel();
    std::string content;
    int limit = 0;
    ContentType type = ContentType::Standard;
    bool focused = false;
};

enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollRect final : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler,
                         public IScrollHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;   // none: this object's rectangle
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;        // seconds to spring back
    bool inertia = true;
    float decelerationRate = 0.135f;   // velocity kept per second
    float scrollSensitivity = 1.0f;
    Event<Vector2> onValueChanged;

    Vector2 velocity() const { return speed; }
    void SetVelocity(Vector2 value) { speed = value; }
    // 0 at the left / bottom of the content, 1 at the right / top.
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 value);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void StopMovement() { speed = {}; }
    bool dragging() const { return isDragging; }

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

protected:
    void LateUpdate() override;

private:
    RectTransform& viewRect() const;
    Bounds ContentBounds() const;
    Bounds ViewBounds() const;
    // How far the content must move to sit inside the view (zero when it does).
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentPosition(Vector2 position);
    Vector2 ContentPosition() const;
    bool LocalPointer(const PointerEventData& eventData, Vector2& local) const;

    Vector2 speed;
    Vector2 pointerStart;
    Vector2 contentStart;
    Vector2 previousPosition;
    bool isDragging = false;
};
