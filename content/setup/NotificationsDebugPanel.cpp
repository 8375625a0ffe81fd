/*
 * Puts the messaging service on an object and, in a developer build, builds a hidden panel under
 * that object and hands the service three references: the panel, a model line and the token field.
 * The panel is put together first and the references are set last. The line's template is
 * registered on first use, and the one instance made here stays inactive.
 */
#include "content/setup/NotificationsDebugPanel.h"

#include "content/ui/IconAtlas.h"
#include "content/ui/UiBuild.h"
#include "content/ui/UiTheme.h"
#include "frame/BuildFlavour.h"
#include "frame/FirebaseCloudMessaging.h"
#include "platform/canvas.h"
#include "platform/engine.h"
#include "platform/rect_transform.h"
#include "platform/ui_layout.h"
#include "platform/ui_text.h"
#include "platform/ui_widgets.h"

namespace {
constexpr int kNotificationsDebugSortingOrder = 990;   // over the scenes' interface, under the beta badge
constexpr float kNotificationsDebugLineHeight = 44.0f;
constexpr const char* kNotificationsDebugLine = "NotificationLine";

// One line of the panel, a template: the service shows each event on a copy of it.
void BuildNotificationsDebugLine(GameObject& line)
{
    line.AddComponent<RectTransform>();
    FaceOn(line, UiShape::Card, UiTheme::kChip);
    line.AddComponent<LayoutElement>().preferredHeight = kNotificationsDebugLineHeight;
    Caption(line, "Text", {0.02f, 0.0f}, {0.98f, 1.0f}, UiTheme::kTypeMicro, TextAnchor::MiddleLeft);
}

void BuildNotificationsDebugPanel(GameObject& object, FirebaseCloudMessaging& messaging)
{
    GameObject& panel = object.engine().CreateGameObject("NotificationsDebugPanel", object.transform());
    Stretched(panel);
    panel.AddComponent<Canvas>().SetSortingOrder(kNotificationsDebugSortingOrder);
    panel.AddComponent<GraphicRaycaster>();
    // The body takes about the left third of the panel's width, 0.01 to 0.36, and the middle half
    // of its height.
    GameObject& body = Box(panel, "Body", {0.01f, 0.25f}, {0.36f, 0.75f}, UiTheme::kCard);
    GameObject& field = Box(body, "Token", {0.03f, 0.86f}, {0.97f, 0.98f}, UiTheme::kChip);
    InputField& token = field.AddComponent<InputField>();
    token.textComponent = Caption(field, "Text", {0.03f, 0.0f}, {0.97f, 1.0f}, UiTheme::kTypeSmall, TextAnchor::MiddleLeft);
    GameObject& lines = object.engine().CreateGameObject("Lines", body.transform());
    Span(lines, {0.03f, 0.02f}, {0.97f, 0.84f});
    VerticalLayoutGroup& layout = lines.AddComponent<VerticalLayoutGroup>();
    // Spare height is not shared out among the lines, so a few lines stay compact; a preferred
    // height of 44 plus 4 of spacing puts them 48 apart.
    layout.childForceExpandHeight = false;
    layout.spacing = 4.0f;
    Engine& engine = object.engine();
    if (!engine.HasTemplate(kNotificationsDebugLine)) engine.RegisterTemplate(kNotificationsDebugLine, BuildNotificationsDebugLine);
    GameObject* line = engine.Instantiate(kNotificationsDebugLine, {.parent = &lines.transform()});
    if (!line) return;
    line->SetActive(false);
    panel.SetActive(false);
    messaging.debugPanel = panel;
    messaging.debugNotification = *line;
    messaging.textBox = token;
}
}  // namespace

void AddFirebaseCloudMessaging(GameObject& object)
{
    FirebaseCloudMessaging& messaging = object.AddComponent<FirebaseCloudMessaging>();
    // In other builds debugPanel, debugNotification and textBox keep the values the component gave
    // them.
    if (IsDeveloperBuild()) BuildNotificationsDebugPanel(object, messaging);
}
