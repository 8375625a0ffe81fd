/*
 * Relays a new title through a static event to the components enabled at that moment; one enabled
 * later keeps its old text until the next raise.
 */
#include "ui/animation/TopbarTitle.h"

#include "platform/game_object.h"
#include "platform/ui_text.h"

void TopbarTitle::_UpdateTitle(const std::string& title)
{
    if (OnNewTopbarTitle.HasListeners()) OnNewTopbarTitle.Raise(title);
}

void TopbarTitle::UpdateTitle(const std::string& title)
{
    if (Text* label = lbTitle.get()) label->SetText(title);
}

void TopbarTitle::OnEnable()
{
    if (!lbTitle) lbTitle = gameObject().GetComponent<Text>();
    OnNewTopbarTitle.Add(this, &TopbarTitle::UpdateTitle);
}

void TopbarTitle::OnDisable() { OnNewTopbarTitle.Remove(this, &TopbarTitle::UpdateTitle); }
