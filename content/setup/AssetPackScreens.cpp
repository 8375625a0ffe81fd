/*
 * Builds the asset-pack delivery screens from code and registers each builder as an engine
 * template. A builder receives a root object, puts the screen's component on it, lays out the
 * widgets and stores the ones the component needs in its fields, with the button clicks bound to
 * its methods. The progress bar and the error dialog set up their root through
 * AssetPackScreensOverlay, while the two menu popups get their panel and component from
 * PopupPanel.
 */
#include "content/setup/AssetPackScreens.h"

#include <string>

#include "content/ui/IconAtlas.h"
#include "content/ui/PopupPanel.h"
#include "content/ui/UiBuild.h"
#include "content/ui/UiTheme.h"
#include "frame/BuildFlavour.h"
#include "frame/assetpacks/ui/UIBundleDownloadMenuPopup.h"
#include "frame/assetpacks/ui/UIBundleDownloadPopup.h"
#include "frame/assetpacks/ui/UIBundleDownloadProgress.h"
#include "frame/assetpacks/ui/UIBundleNotAvailable.h"
#include "platform/engine.h"
#include "platform/ui_toolkit.h"
#include "ui/navigation/DefaultSequencesNavPopUp.h"
#include "ui/navigation/UINavigationManager.h"

namespace {
constexpr int kOverTheLoadingOverlay = 110;   // the loading overlay sits at 100
// Higher than the progress bar's order, so the error dialog is drawn over the bar that is still on
// screen.
constexpr int kDialogOverTheBar = 120;

// A root of its own over the loading overlay, laid out for 1920 x 1080 like the pages.
GameObject& AssetPackScreensOverlay(GameObject& root, int sortingOrder)
{
    // Page has to run first: the next line dereferences the Canvas that it leaves on the root.
    UiTheme::Page(root, {.fades = false});
    root.GetComponent<Canvas>()->SetSortingOrder(sortingOrder);
    auto& scaler = root.AddComponent<CanvasScaler>();
    scaler.uiScaleMode = ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = UiTheme::kReferenceResolution;
    return root;
}

void AssetPackScreensErrorButton(GameObject& row, UIBundleDownloadProgress& bar, DeliveryLoader::DeliveryLoaderError code,
                                 float from, float to)
{
    const std::string caption = DeliveryLoader::ErrorName(code);
    Button& button = ActionButton(row, "Error_" + caption, "", {from, 0.0f}, {to, 1.0f}, UiTheme::kChip,
                                  UiTheme::kTypeCaption);
    // The error's own name goes straight into the label, since it is not a localisation key.
    button.GetComponentInChildren<Text>()->SetText(caption);
    // A lambda cannot be compared with another, so the button's address serves as the key of this
    // handler. The code is captured by value because the parameter ends with this call; the bar is
    // captured by reference and has to live as long as the button under its root.
    button.onClick.Add(EventKey::Explicit(&button), [&bar, code] { bar.ForceDownloadError(code); });
}

// Over the start screens' page with the game's name, the bar fills a track low on the screen; the status line reads "12.5MB / 250.0MB" over it. The skip button
// waits hidden under the bar; a developer build's row of error buttons fails the download with their code.
void BuildDownloadProgress(GameObject& root)
{
    AssetPackScreensOverlay(root, kOverTheLoadingOverlay);
    auto& bar = root.AddComponent<UIBundleDownloadProgress>();
    // The start screens' own page under the bar, whatever scene lies behind it.
    GameObject& background = Box(root, "Background", {0.0f, 0.0f}, {1.0f, 1.0f}, UiTheme::kBackground);
    Caption(background, "Title", {0.1f, 0.45f}, {0.9f, 0.65f}, UiTheme::kTypeHero).SetText("TORVANE");
    GameObject& panel = Box(root, "Panel", {0.25f, 0.12f}, {0.75f, 0.34f}, UiTheme::kPanel);
    UiTheme::Face(*panel.GetComponent<Image>(), UiShape::Panel);
    LocalisedCaption(panel, "Title", "str_asset_delivery_downloading_text", {0.05f, 0.7f}, {0.95f, 0.92f},
                     UiTheme::kTypeBody);
    GameObject& track = Box(panel, "Track", {0.06f, 0.46f}, {0.94f, 0.58f}, UiTheme::kChip);
    UiTheme::Face(*track.GetComponent<Image>(), UiShape::Pill);
    GameObject& fill = Box(track, "Fill", {0.0f, 0.0f}, {1.0f, 1.0f}, UiTheme::kPrimary);
    UiTheme::Face(*fill.GetComponent<Image>(), UiShape::Pill);
    auto& slider = track.AddComponent<Slider>();
    slider.fillRect = fill.GetComponent<RectTransform>();
    slider.SetInteractable(false);
    // The slider runs from 0 to 100, so progress is written to it as a percentage: half-way is 50,
    // not 0.5.
    slider.SetRange(0.0f, 100.0f);
    slider.SetValueWithoutNotify(0.0f);
    bar.slider = slider;
    bar.statusText = Caption(panel, "Status", {0.05f, 0.26f}, {0.95f, 0.42f}, UiTheme::kTypeText,
                             TextAnchor::MiddleCenter);
    bar.statusText->SetColor(UiTheme::kTextMuted);
    Button& skip = ActionButton(panel, "DownloadSkipButton", "str_asset_delivery_button_skip", {0.35f, 0.04f},
                                {0.65f, 0.24f}, UiTheme::kNeutral, UiTheme::kTypeLabel);
    skip.onClick.Add(&bar, &UIBundleDownloadProgress::SkipButton);
    skip.gameObject().SetActive(false);
    // The bar gets the GameObject rather than the Button, because showing and hiding act on the
    // object.
    bar.skipButton = skip.gameObject();
    GameObject& errors = Box(root, "ErrorButtons", {0.25f, 0.36f}, {0.75f, 0.42f}, {0.0f, 0.0f, 0.0f, 0.0f});
    using Code = DeliveryLoader::DeliveryLoaderError;
    const Code codes[] = {Code::network_error, Code::insufficient_storage, Code::internal_error, Code::SilentError};
    // Each button takes a quarter of the row less 0.01 at both ends: i = 1 spans 0.26 to 0.49,
    // which leaves a gap of 0.02 to its neighbours. A fifth code needs both the loop count and the
    // 0.25 step changed.
    for (int i = 0; i < 4; ++i)
        AssetPackScreensErrorButton(errors, bar, codes[i], 0.25f * static_cast<float>(i) + 0.01f,
                                    0.25f * static_cast<float>(i + 1) - 0.01f);
    errors.SetActive(false);
    bar.errorButtons = errors;
    // The row is hidden and already stored in the bar at this point, so an ordinary build leaves
    // it hidden and a developer build has it in place for this call.
    if (IsDeveloperBuild()) bar.ShowDebugButtons();
}

// One panel for both forms: the message over the two answers, retry or keep downloading on the left, go on
// without the packs or skip on the right.
void BuildDownloadPopup(GameObject& root)
{
    AssetPackScreensOverlay(root, kDialogOverTheBar);
    UiTheme::Face(root.AddComponent<Image>(), UiShape::Plain).SetColor(UiTheme::kBackdrop);
    auto& popup = root.AddComponent<UIBundleDownloadPopup>();
    GameObject& panel = Box(root, "Panel", UiTheme::kPopupWide.min, UiTheme::kPopupWide.max, UiTheme::kPanel);
    UiTheme::Face(*panel.GetComponent<Image>(), UiShape::Panel);
    popup.errorScreen = panel;
    popup.errorText = LocalisedCaption(panel, "Message", "str_asset_delivery_error_generic_fail_text", {0.06f, 0.38f},
                                       {0.94f, 0.9f}, UiTheme::kTypeBody);
    Button& left = ActionButton(panel, "DownloadLeftButton", "str_asset_delivery_button_error_continue",
                                UiTheme::kAnswerLeft, UiTheme::kCard);
    // Each answer has one handler whichever form is shown, so RetryBundleDownload also serves
    // "keep downloading" and OnCloseButton also serves "skip".
    left.onClick.Add(&popup, &UIBundleDownloadPopup::RetryBundleDownload);
    // The popup holds the labels because the captions set here are only the starting ones; its two
    // forms word the answers differently.
    popup.buttonTextRetry = left.GetComponentInChildren<Text>();
    Button& right = ActionButton(panel, "DownloadRightButton", "str_asset_delivery_button_error_stop",
                                 UiTheme::kAnswerRight, UiTheme::kHighlight);
    right.onClick.Add(&popup, &UIBundleDownloadPopup::OnCloseButton);
    popup.buttonTextContinue = right.GetComponentInChildren<Text>();
    // The same object as errorScreen, so hiding or showing one of the two screens does the same to
    // the other.
    popup.rememberScreen = panel;
}

void BuildDownloadMenuPopup(GameObject& root)
{
    GameObject& panel = PopupPanel<UIBundleDownloadMenuPopup>(root, UiTheme::kPopupWide);
    // PopupPanel has already put the component on the root, so it can be dereferenced here. It is
    // needed before the buttons are made, because their captions come from its badOptionTextKey
    // and goodOptionTextKey.
    auto& popup = *root.GetComponent<UIBundleDownloadMenuPopup>();
    popup.txtContent = Caption(panel, "Content", {0.06f, 0.38f}, {0.94f, 0.9f}, UiTheme::kTypeBody,
                               TextAnchor::MiddleCenter);
    Button& bad = ActionButton(panel, "DownloadMenuBadOptionButton", popup.badOptionTextKey, UiTheme::kAnswerLeft,
                               UiTheme::kCard);
    bad.onClick.Add(&popup, &UIBundleDownloadMenuPopup::ClickedBadOption);
    popup.txtBadOption = bad.GetComponentInChildren<Text>();
    Button& good = ActionButton(panel, "DownloadMenuGoodOptionButton", popup.goodOptionTextKey, UiTheme::kAnswerRight,
                                UiTheme::kHighlight);
    good.onClick.Add(&popup, &UIBundleDownloadMenuPopup::ClickedGoodOption);
    popup.txtGoodOption = good.GetComponentInChildren<Text>();
}

void BuildNotAvailable(GameObject& root)
{
    GameObject& panel = PopupPanel<UIBundleNotAvailable>(root, UiTheme::kPopupWide);
    auto& popup = *root.GetComponent<UIBundleNotAvailable>();
    popup.txtContent = Caption(panel, "Content", {0.06f, 0.38f}, {0.94f, 0.9f}, UiTheme::kTypeBody,
                               TextAnchor::MiddleCenter);
    Button& notTooBad = ActionButton(panel, "NotAvailableRetryButton", popup.badOptionTextKey, UiTheme::kAnswerLeft,
                                     UiTheme::kCard);
    // Both buttons are bound to ClickedClose, so either answer has the same effect.
    notTooBad.onClick.Add(&popup, &UIBundleNotAvailable::ClickedClose);
    popup.txtNotTooBadOption = notTooBad.GetComponentInChildren<Text>();
    Button& good = ActionButton(panel, "NotAvailableCloseButton", popup.goodOptionTextKey, UiTheme::kAnswerRight,
                                UiTheme::kHighlight);
    good.onClick.Add(&popup, &UIBundleNotAvailable::ClickedClose);
    popup.txtGoodOption = good.GetComponentInChildren<Text>();
}
}  // namespace

void RegisterAssetPackScreens(Engine& engine)
{
    const std::string prefix = UINavigationManager::kResourcePrefix;
    // These names are what a caller must ask for. The two screens made by the pack loader have
    // bare names; the two navigation popups carry the navigation manager's resource prefix.
    const std::pair<std::string, void (*)(GameObject&)> templates[] = {
        {"P_UI_UIBundleDownloadProgress", BuildDownloadProgress},
        {"P_UI_UIBundleDownloadPopup", BuildDownloadPopup},
        {prefix + "UIBundleDownloadMenuPopup", BuildDownloadMenuPopup},
        {prefix + "UIBundleNotAvailable", BuildNotAvailable},
    };
    for (const auto& [name, build] : templates) {
        // A name that is already taken keeps its first template, so calling this function again
        // for the same engine changes nothing.
        if (!engine.HasTemplate(name)) engine.RegisterTemplate(name, build);
    }
}
