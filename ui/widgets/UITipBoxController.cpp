/*
 * Presents dialog tips one at a time. A request goes straight to a box or, while a box is showing,
 * joins the queue, and Update later feeds the waiting ones back through the same Show. Show picks
 * the box kind from the talker, sets the box up while it is invisible, restarts the auto-hide
 * timer and only then reveals and starts it. Update first hides a box whose time is up and then
 * considers the next request, both from one frame delta.
 */
#include "ui/widgets/UITipBoxController.h"

#include <type_traits>
#include <typeinfo>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "ui/navigation/UINavigationManager.h"
#include "ui/widgets/UITipBox.h"
#include "ui/widgets/UITipBoxNarrative.h"
#include "ui/widgets/UIUtils.h"

using ZUNO::UI::UIUtils;

void UITipBoxController::Initialize() { queue.emplace(); }

bool UITipBoxController::IsShowing() const { return current && current->isShowing(); }
bool UITipBoxController::IsShowed() const { return current && current->isShowed; }
bool UITipBoxController::HasBeenTouched() const { return current && current->hasBeenTap; }

void UITipBoxController::SetAutoHideState(float time, bool state)
{
    timeToHide = time;
    autoHide = state;
}

UITipBox* UITipBoxController::Instantiate(const char* resource)
{
    const UINavigationManager* navigation = UINavigationManager::instance();
    Transform* root = navigation ? navigation->GetCanvasRoot() : nullptr;
    parent = root ? &root->gameObject() : nullptr;
    GameObject* created = engine().Instantiate(resource, {.parent = root});
    return created ? created->GetComponent<UITipBox>() : nullptr;
}

template <class T>
T* UITipBoxController::GenerateInstance()
{
    // Compares the exact dynamic type: a narrative box is also a UITipBox, so a dynamic_cast would
    // wrongly reuse it for a plain request.
    if (current && typeid(*current.get()) == typeid(T)) return static_cast<T*>(current.get());
    if (current) engine().Destroy(current->gameObject());
    current = nullptr;
    const char* resource = std::is_same_v<T, UITipBoxNarrative> ? kNarrativeResource : kPlainResource;
    return dynamic_cast<T*>(Instantiate(resource));
}

template UITipBox* UITipBoxController::GenerateInstance<UITipBox>();
template UITipBoxNarrative* UITipBoxController::GenerateInstance<UITipBoxNarrative>();

void UITipBoxController::Show(TipRequest request)
{
    if (IsShowing()) {
        if (!queue) queue.emplace();
        queue->push_back(std::move(request));
        return;
    }
    if (request.dialogEntry.talker == DialogEntry::Character::Nothing) {
        current = GenerateInstance<UITipBox>();
    } else {
        current = GenerateInstance<UITipBoxNarrative>();
    }
    if (!current) return;
    // Only onHide is moved out of the request, so its auto-hide time can still be read below.
    current->Setup(false, std::move(request.onHide), request.dialogEntry);
    UIUtils::DeactivateTipBox(current.get());
    currentRect = current->GetComponent<RectTransform>();
    autoHide = request.autoHideSeconds > 0.0f;
    // A request of 2.5 s counts to 2.5; one of 0 leaves autoHide off and stores -1.
    timeToHide = autoHide ? request.autoHideSeconds : -1.0f;
    deltaToHide = 0.0f;
    UIUtils::ActivateTipBox(current.get());
    current->Show();
}

void UITipBoxController::Hide()
{
    if (IsShowing()) {
        current->Hide();
        return;
    }
    ForceHide();
}

void UITipBoxController::ForceHide()
{
    if (!current) {
        engine().log().Error("No existe un tipo que se pueda ocultar");
        return;
    }
    engine().log().Warning("Force hide current tipbox");
    current->ForceHide();
}

void UITipBoxController::MoveTo(Transform* newParent)
{
    if (!current) return;
    current->transform().SetParent(newParent, false);
    current->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    if (currentRect) currentRect->SetAnchoredPosition({0.0f, 0.0f});
}

void UITipBoxController::ForceView(bool state)
{
    if (state) {
        UIUtils::ActivateTipBox(current.get());
        return;
    }
    UIUtils::DeactivateTipBox(current.get());
}

void UITipBoxController::OnShow(UITipBox* tip) { UIUtils::ActivateTipBox(tip); }

void UITipBoxController::Update()
{
    const float delta = engine().time().unscaledDeltaTime();
    // Once the player has tapped the box, its auto-hide time stops counting.
    if (autoHide && IsShowing() && !current->hasBeenTap) {
        deltaToHide += delta;
        if (deltaToHide > timeToHide) {
            Hide();
            autoHide = false;
            deltaToHide = 0.0f;
        }
    }
    if (!CheckDequeue() || IsShowing()) return;
    // Grows only while a request waits and no box shows. With the 0.2 s delay and frames of 0.08
    // s, the third frame reaches 0.24 and shows the next tip.
    deltaToShow += delta;
    if (deltaToShow < delayShow) return;
    deltaToShow = 0.0f;
    // Taken off the queue before Show runs, because Show may itself append to the queue.
    TipRequest next = std::move(queue->front());
    queue->pop_front();
    Show(std::move(next));
}
