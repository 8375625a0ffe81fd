/*
 * Holds the text of an editable field and sends its changes through one path. Typing, pasting,
 * backspace and a new limit or type all end in Set, which filters the whole string, cuts it to the
 * limit, stores it, refreshes the label and then raises onValueChanged if asked. Lengths are
 * counted in UTF-8 code points. The focused flag gates typed text and keys, and lets onEndEdit
 * fire once for each time the field was active.
 */
#include <cctype>

#include "platform/clipboard.h"
#include "platform/game_object.h"
#include "platform/ui_toolkit.h"

namespace {

// UTF-8 code points as (start, length) pairs; a broken sequence counts byte by byte.
std::vector<std::string_view> CodePoints(std::string_view text)
{
    std::vector<std::string_view> points;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t length = 1;
        const auto lead = static_cast<unsigned char>(text[at]);
        if (lead >= 0xF0) length = 4;
        else if (lead >= 0xE0) length = 3;
        else if (lead >= 0xC0) length = 2;
        // A sequence cut off by the end of the text falls back to one byte, so the advance stays
        // inside the text.
        if (at + length > text.size()) length = 1;
        points.push_back(text.substr(at, length));
        at += length;
    }
    return points;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// kept holds what was accepted so far, which lets a rule depend on position: "1-2.5.3" as
// DecimalNumber becomes "12.53", losing the late minus and the second point. point must not be
// empty.
bool Accepts(ContentType type, std::string_view point, const std::string& kept, bool multiLine)
{
    const char c = point.front();
    const bool ascii = point.size() == 1;
    // Control characters are settled before the type is looked at, so a multi-line field takes a
    // newline whatever its type.
    if (ascii && (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)) return c == '\n' && multiLine;
    switch (type) {
        case ContentType::Standard:
        case ContentType::Autocorrected:
        case ContentType::Password: return true;
        case ContentType::Pin: return ascii && IsDigit(c);
        case ContentType::IntegerNumber: return ascii && (IsDigit(c) || (c == '-' && kept.empty()));
        case ContentType::DecimalNumber:
            return ascii && (IsDigit(c) || (c == '-' && kept.empty()) || (c == '.' && kept.find('.') == std::string::npos));
        case ContentType::Alphanumeric: return ascii && (IsDigit(c) || IsAsciiLetter(c));
        case ContentType::Name:
            if (!ascii) return true;
            if (c == ' ') return !kept.empty() && kept.back() != ' ';
            return IsAsciiLetter(c) || c == '\'' || c == '-';
        case ContentType::EmailAddress: {
            if (!ascii) return false;
            if (c == '@') return !kept.empty() && kept.find('@') == std::string::npos;
            if (c == '.') return !kept.empty() && kept.back() != '.';
            static const std::string kSymbols = "!#$%&'*+-/=?^_`{|}~";
            return IsDigit(c) || IsAsciiLetter(c) || kSymbols.find(c) != std::string::npos;
        }
    }
    return true;
}

}  // namespace

std::string InputField::Filter(ContentType type, std::string_view value, bool multiLine)
{
    std::string kept;
    for (std::string_view point : CodePoints(value)) {
        if (Accepts(type, point, kept, multiLine)) kept.append(point);
    }
    return kept;
}

void InputField::Set(std::string value, bool sendCallback)
{
    std::string next = Filter(type, value, multiLine);
    if (limit > 0) {
        const auto points = CodePoints(next);
        if (static_cast<int>(points.size()) > limit) {
            // The cut falls where the first surplus code point starts: a limit of 2 on a one-byte,
            // a two-byte and another one-byte character keeps 3 bytes.
            next.resize(static_cast<std::size_t>(points[static_cast<std::size_t>(limit)].data() - next.data()));
        }
    }
    // Unchanged text stops here, without a label refresh or an event.
    if (next == content) return;
    content = std::move(next);
    UpdateLabel();
    if (sendCallback) onValueChanged.Raise(content);
}

void InputField::SetCharacterLimit(int count)
{
    // Zero means no limit, and negative counts end up there too.
    limit = std::max(0, count);
    Set(content, true);
}

void InputField::SetContentType(ContentType value)
{
    type = value;
    Set(content, true);
    // Set returns early when the text survives unchanged, yet the label may have to switch between
    // plain text and stars.
    UpdateLabel();
}

void InputField::UpdateLabel()
{
    if (Text* label = textComponent.get()) {
        label->SetSupportRichText(false);   // typed text is never markup
        label->SetText(type == ContentType::Password || type == ContentType::Pin
                           ? std::string(CodePoints(content).size(), '*')
                           : content);
    }
    if (Graphic* hint = placeholder.get()) hint->SetEnabled(content.empty());
}

void InputField::ActivateInputField()
{
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    focused = true;
    Select();
}

void InputField::DeactivateInputField()
{
    if (!focused) return;
    // Cleared before the event, so a later OnDeselect, or a listener calling back in, does not
    // raise onEndEdit again.
    focused = false;
    onEndEdit.Raise(content);
}

void InputField::OnPointerClick(PointerEventData& eventData)
{
    if (eventData.button == PointerButton::Left) ActivateInputField();
}

void InputField::OnDeselect()
{
    Selectable::OnDeselect();
    DeactivateInputField();
}

void InputField::OnTextInput(const std::string& utf8)
{
    if (!focused || !IsInteractable()) return;
    Set(content + utf8, true);
}

void InputField::OnKey(UiKey key)
{
    if (!focused) return;
    switch (key) {
        case UiKey::Backspace: {
            const auto points = CodePoints(content);
            // Removes the last whole code point, so a multi-byte character goes in one step.
            if (!points.empty()) Set(content.substr(0, content.size() - points.back().size()), true);
            return;
        }
        case UiKey::Submit:
            if (multiLine) {
                OnTextInput("\n");
            } else {
                DeactivateInputField();
            }
            return;
        case UiKey::Back: DeactivateInputField(); return;
        case UiKey::Paste: OnTextInput(Clipboard::Of(engine()).Text()); return;
        case UiKey::Next:
        case UiKey::Previous: return;   // the event system moves the selection; a field takes none of it
    }
}
