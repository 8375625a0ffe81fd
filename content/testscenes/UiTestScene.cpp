/*
 * Builds a small interface with one of each page kind, so navigation can be tested without the
 * game's own screens. The builder creates the canvas, camera and safe area first, then the top
 * bar, two screens, popup and toast below the safe area, and the navigation manager last, when the
 * pages it works with exist. Pages with settings to fill in are kept inactive until those are set.
 * Registration also makes the page types known to the engine before the scene can be built.
 */
#include "content/testscenes/UiTestScene.h"

#include <string>

#include "content/testscenes/UiTestPages.h"
#include "content/ui/UiBuild.h"
#include "content/ui/UiTheme.h"
#include "platform/engine.h"
#include "platform/ui_toolkit.h"
#include "ui/animation/ZavSequence.h"
#include "ui/navigation/DefaultSequencesNavPopUp.h"
#include "ui/navigation/NavigationTypes.h"
#include "ui/navigation/UINavigationManager.h"

namespace {
GameObject& PageObject(Engine& engine, const std::string& name, Transform& parent)
{
    return UiTheme::Page(engine.CreateGameObject(name, parent));
}

Button& AddButton(Engine& engine, const std::string& name, GameObject& parent, Vector2 position)
{
    GameObject& object = engine.CreateGameObject(name, parent.transform());
    RectTransform& rect = object.AddComponent<RectTransform>();
    rect.SetSizeDelta({200.0f, 100.0f});
    rect.SetAnchoredPosition(position);
    Button& button = object.AddComponent<Button>();
    // The image gives the button a graphic to target; without one it would have nothing to show or
    // tint.
    button.SetTargetGraphic(&object.AddComponent<Image>());
    return button;
}

// One fade of the page's canvas group: from the value to the group's alpha, or from its alpha to the value.
ZavSequence& FadeSequence(GameObject& page, const std::string& name, float alpha, bool fromValue, float seconds)
{
    // The sequence sits on a child object but targets the page. With a value of 0, fromValue true
    // fades in from 0 to the group's own alpha, and false fades out from that alpha to 0.
    GameObject& holder = page.engine().CreateGameObject(name, page.transform());
    ZavSequence& sequence = holder.AddComponent<ZavSequence>();
    ZavSequenceStep step;
    step.target = &page;
    step.animationType = AnimType::FadeCanvasGroup;
    step.duration = seconds;
    step.ease = Ease::Linear;
    step.targetFloat = alpha;
    step.from = fromValue;
    sequence.sequenceSteps.push_back(step);
    return sequence;
}

template <class Screen>
Screen& AddScreen(Engine& engine, const std::string& name, Transform& parent, float inSeconds, float outSeconds,
                  Vector2 buttonAt)
{
    GameObject& page = PageObject(engine, name, parent);
    // Inactive while it is put together, so the screen has both sequences and its button before it
    // becomes active.
    page.SetActive(false);
    Screen& screen = page.AddComponent<Screen>();
    screen.defaultInSequence = &FadeSequence(page, name + "In", 0.0f, true, inSeconds);
    screen.defaultOutSequence = &FadeSequence(page, name + "Out", 0.0f, false, outSeconds);
    // The button takes the last character of the page name: "ScreenA" gives "ButtonA". Page names
    // therefore need different last characters for the buttons to be told apart.
    AddButton(engine, "Button" + name.substr(name.size() - 1), page, buttonAt);
    page.SetActive(true);
    return screen;
}

void BuildUiTestScene(Engine& engine)
{
    GameObject& canvasObject = BuildSceneUiRoot(engine, "UiCanvas", UiScaling::ConstantPixels).object;
    GameObject& cameraObject = engine.CreateGameObject("UiCamera", canvasObject.transform());
    cameraObject.AddComponent<Camera>().SetDepth(10.0f);

    Transform& root = AddSafeArea(engine, canvasObject.transform());

    // The first screen lists the top bar, which lives in the scene.
    GameObject& barObject = PageObject(engine, "TopBar", root);
    RectTransform& barRect = *barObject.GetComponent<RectTransform>();
    // Anchored to both ends of the parent's top edge, a width delta of 0 means full width, and the
    // pivot at the top makes the bar hang down by its height.
    barRect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    barRect.SetPivot({0.5f, 1.0f});
    barRect.SetSizeDelta({0.0f, UiTheme::kTopBarHeight});
    UiTestTopBar& bar = barObject.AddComponent<UiTestTopBar>();

    UiTestScreenA& screenA = AddScreen<UiTestScreenA>(engine, "ScreenA", root, kUiTestScreenAIn, kUiTestScreenAOut,
                                                      {-400.0f, 0.0f});
    screenA.topBars.emplace_back(bar);
    AddScreen<UiTestScreenB>(engine, "ScreenB", root, kUiTestScreenBIn, kUiTestScreenBOut, {400.0f, 0.0f});

    GameObject& popUpObject = PageObject(engine, "PopUp", root);
    popUpObject.SetActive(false);
    GameObject& panel = engine.CreateGameObject("Panel", popUpObject.transform());
    RectTransform& panelRect = panel.AddComponent<RectTransform>();
    panelRect.SetSizeDelta({800.0f, 600.0f});
    panel.AddComponent<Image>();
    DefaultSequencesNavPopUp& defaults = popUpObject.AddComponent<DefaultSequencesNavPopUp>();
    // The group comes with the page object; nothing in this builder adds one.
    defaults.popUpGroup = popUpObject.GetComponent<CanvasGroup>();
    defaults.panelTransform = &panelRect;
    UiTestPopUp& popUp = popUpObject.AddComponent<UiTestPopUp>();
    popUp.defaultSequences = &defaults;
    // The button is a child of the panel and not of the page, so it moves with the panel when the
    // popup animates.
    Button& close = AddButton(engine, "ButtonClose", panel, {0.0f, -200.0f});
    // The cast makes the object pointer the same class as the method, which NavPopUp declares and
    // UiTestPopUp inherits.
    close.onClick.Add(static_cast<NavPopUp*>(&popUp), &NavPopUp::ClosePopup);
    popUpObject.SetActive(true);

    GameObject& toastObject = PageObject(engine, "Toast", root);
    toastObject.SetActive(false);
    UiTestToast& toast = toastObject.AddComponent<UiTestToast>();
    // The toast finds its screen by type name, so this must name the class used for the first
    // screen; both are UiTestScreenA.
    toast.screenType_readOnly = TypeName<UiTestScreenA>();
    toastObject.SetActive(true);

    engine.CreateGameObject("NavigationManager", canvasObject.transform()).AddComponent<UINavigationManager>();
}

}  // namespace

void RegisterUiTestScene(Engine& engine)
{
    RegisterNavigationTypes(engine.types());
    // Each page class used by the builder is registered by its concrete type, so a new page class
    // needs its own line here.
    engine.types().Register<UiTestScreenA>();
    engine.types().Register<UiTestScreenB>();
    engine.types().Register<UiTestTopBar>();
    engine.types().Register<UiTestPopUp>();
    engine.types().Register<UiTestToast>();
    engine.scenes().RegisterScene(kUiTestSceneName, kUiTestSceneBuildIndex, BuildUiTestScene);
}
