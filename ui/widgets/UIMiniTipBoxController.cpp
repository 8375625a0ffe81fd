/*
 * Hints go through a single tip box, created from referenceInstance on the first Show and kept in
 * current. Its parent is applied at creation, so Initialized has to run before that Show for the
 * box to sit under the HUD. A Show while a hint is visible hides the old hint and calls Show again
 * from the hide callback. EscapePlayerName stands apart and uses none of this state.
 */
#include "ui/widgets/UIMiniTipBoxController.h"

#include <algorithm>

#include "actionphase/hud/UIHUD.h"
#include "platform/engine.h"
#include "tutorial/missions/FTUEUIMiniTipBox.h"
#include "ui/navigation/UINavigationManager.h"

namespace {

// Bytes of the UTF-8 sequence that starts with this byte (a stray continuation byte counts as one).
std::size_t SequenceLength(unsigned char lead)
{
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

bool IsControl(std::string_view character)
{
    // The argument must not be empty; the caller passes at least one byte.
    const auto lead = static_cast<unsigned char>(character.front());
    if (character.size() == 1) return lead < 0x20 || lead == 0x7F;
    // C1 controls U+0080..U+009F are C2 80..C2 9F.
    return character.size() == 2 && lead == 0xC2 && static_cast<unsigned char>(character[1]) < 0xA0;
}

}  // namespace

// Inside <noparse> only the closing tag itself is read, so each '<' ends its segment: no segment can hold a tag.
std::string UIMiniTipBoxController::EscapePlayerName(std::string_view name)
{
    std::string escaped = "<noparse>";
    std::size_t kept = 0;
    for (std::size_t at = 0; at < name.size() && kept < kMaxPlayerNameLength;) {
        // Capping at the bytes left keeps a sequence cut off at the end of the name within bounds.
        const std::size_t length = std::min(SequenceLength(static_cast<unsigned char>(name[at])), name.size() - at);
        const std::string_view character = name.substr(at, length);
        at += length;
        // Dropped controls do not use up the limit: a tab followed by 32 letters keeps all 32.
        if (IsControl(character)) continue;
        escaped += character;
        ++kept;
        if (character == "<") escaped += "</noparse><noparse>";
    }
    return escaped + "</noparse>";
}

void UIMiniTipBoxController::Initialized()
{
    // A parent that is already set wins; if the HUD is not found, parent stays null and a later
    // call can try again.
    if (parent) return;
    UINavigationManager* navigation = UINavigationManager::instance();
    UIHUD* hud = navigation ? navigation->GetScreen<UIHUD>() : nullptr;
    if (hud) parent = &hud->gameObject();
}

void UIMiniTipBoxController::Show(const std::string& text, float autoHideTime)
{
    if (!current) {
        GameObject* created = engine().Instantiate(referenceInstance, {.parent = parent ? &parent->transform() : nullptr});
        current = created ? created->GetComponent<FTUEUIMiniTipBox>() : nullptr;
        if (!current) return;
        current->Initialize();
    }
    if (current->isShowing) {
        // The callback keeps its own copy of the text and checks that the controller still exists
        // when the hide ends. The auto-hide time starts counting after the new hint appears.
        current->Hide([self = Ref<UIMiniTipBoxController>(this), text, autoHideTime] {
            if (self) self->Show(text, autoHideTime);
        });
        return;
    }
    current->Show(text);
    // Zero or a negative time leaves the hint up until something hides it.
    if (autoHideTime > 0.0f) StartRoutine(AutoHide(autoHideTime));
}

Routine UIMiniTipBoxController::AutoHide(float seconds)
{
    co_await WaitForSeconds{seconds};
    Hide(nullptr);
}

void UIMiniTipBoxController::Hide(std::function<void()> OnHide)
{
    if (!current) {
        engine().log().Warning("<color=red><b>Para ocultar un elemento, primero tienes que mostrarlo</b></color>");
        return;
    }
    current->Hide(std::move(OnHide));
}

void UIMiniTipBoxController::HideInmediatly()
{
    if (current) current->Deactivate();
}
