/*
 * Loads the player's settings into the controls and applies what the player changes.
 * ConfigureScreen fills the game, sound and account controls, while the graphics toggles are read
 * when their tab opens. Control type and units go to the player record at once; volumes change the
 * running audio and reach the record when the screen starts to hide. Sign-in and the developer
 * section are driven by events whose handlers mostly unsubscribe themselves. Code that shows a
 * stored value has to avoid passing it off as a new choice, hence the silent setters and detached
 * handlers.
 */
#include "frontend/menu/UISettings.h"

#include <cmath>

#include "frame/assetpacks/ui/UIBundleDownloadMenuPopup.h"
#include "frame/assetpacks/DeliveryLoader.h"
#include "frame/GameHost.h"
#include "frame/LocalizationManager.h"
#include "frame/analytics/ManagerAnalytics.h"
#include "frame/RemoteConfig.h"
#include "frame/audio/VolumeConfiguration.h"
#include "frame/audio/ZAVAudioProxy.h"
#include "frame/remote_config/RemoteData.h"
#include "frontend/menu/UIToggleGraphicOption.h"
#include "monetization/store/ManagerPopups.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/links.h"
#include "playerdata/ManagerPlayerData.h"
#include "playerdata/social/ManagerSocial.h"
#include "playerdata/PlayerInfo.h"
#include "playerdata/PlayerInfo_DAO.h"
#include "ui/animation/QX_Veil.h"
#include "ui/animation/UITopbar.h"
#include "ui/navigation/UINavigationManager.h"
#include "vehicle/input/InputControllerManager.h"
#include "world/quality/PerformanceManager.h"

namespace {
constexpr float kVeilSeconds = 0.3f;

// Uses the notifying setter, so the toggle's change handlers can run as if the player had tapped
// it; the tab and control toggles are set this way.
void SetOn(const Ref<Toggle>& toggle, bool on)
{
    if (Toggle* target = toggle.get()) target->SetIsOn(on);
}

void ShowVolume(const Ref<Slider>& slider, const Ref<Text>& label, float value)
{
    // Set silently, since a notifying set would send the value just read back through the slider's
    // own handlers.
    if (Slider* target = slider.get()) target->SetValueWithoutNotify(value);
    if (Text* text = label.get()) text->SetText(UISettings::VolumeText(value));
}

void SetSettingsTabs(bool enabled)
{
    if (InputControllerManager* pads = InputControllerManager::instance()) pads->enableSettingsTabs = enabled;
}

void OpenLink(const std::string& url)
{
    if (url.empty()) return;
    if (LinkOpener* links = GameHost::links()) links->OpenURL(url);
}
}  // namespace

std::string UISettings::VolumeText(float value)
{
    // Rounds instead of truncating: 0.376 gives 37.6 and reads 38%. In the default rounding mode
    // an exact half goes to the even number, so 0.125 reads 12%.
    return std::to_string(static_cast<int>(std::nearbyint(value * 100.0f))) + "%";
}

void UISettings::ConfigureTopBars()
{
    for (const Ref<NavTopBar>& bar : topBars) {
        auto* topbar = dynamic_cast<UITopbar*>(bar.get());
        if (!topbar) continue;
        topbar->ConfigureTopBar(UIStore::Placement::undefined, UITopbar::TopLeftButtonState::BACK, false, false, false,
                                false, false, kTitleKey, topBarSequenceType);
    }
}

void UISettings::ConfigureScreen(SetUpCallback callback)
{
    SetOn(mainSettingsTab, true);
    if (Dropdown* units = unitsDropdown.get()) {
        // The screen can be configured more than once, and without clearing, the options would
        // pile up.
        units->ClearOptions();
        // The order has to match UnitSystem, because SetCurrentUnits and SetUnits cast between
        // option index and enum value.
        units->AddOptions({UNITS_NAMES[0], UNITS_NAMES[1]});
    }
    if (Dropdown* languages = languageDropdown.get()) {
        languages->ClearOptions();
        if (const LocalizationManager* localisation = LocalizationManager::instance()) {
            std::vector<std::string> names;
            // The names keep the order of GetAllLanguages: SetCurrentLanguage and SetLanguage use
            // the option index as an index into that list.
            for (const std::string& code : localisation->GetAllLanguages()) {
                names.push_back(localisation->GetLanguageNativeName(code));
            }
            languages->AddOptions(names);
        }
    }
    // Has to come before SetCurrentVolumes, which shows nothing while there is no configuration.
    if (ZAVAudioProxy* audio = ZAVAudioProxy::instance()) volumeConfiguration = audio->volume;
    SetCurrentControl();
    SetCurrentUnits();
    SetCurrentLanguage();
    SetCurrentVolumes();
    SetAccountStatus();
    SetUserIdentifier(ManagerAnalytics::DeviceId(), false, "");
    const PlayerInfo_DAO* record = ManagerPlayerData::ProfileRecord();
    // Offered only to a player who has a record and has not used the rate-us click yet.
    if (GameObject* rate = rateUsButton.get()) rate->SetActive(record && !record->rateUsclicked());
    NavScreen::ConfigureScreen(std::move(callback));
}

void UISettings::ConfigurePreShow(ScreenCallback callback)
{
    LocalizationManager::OnLocalized.Remove(this, &UISettings::OnLocalized);
    LocalizationManager::OnLocalized.Add(this, &UISettings::OnLocalized);
    if (QX_Veil* veil = veilBehaviour.get()) {
        veil->gameObject().SetActive(true);
        veil->AnimateTransparency(true, kVeilSeconds, kVeilSeconds, {});
    }
    NavScreen::ConfigurePreShow(std::move(callback));
}

void UISettings::ConfigurePostShow(ScreenCallback callback)
{
    // The flag is raised once the screen is shown and lowered again in ConfigurePreHide, so it
    // does not stay on for other screens.
    SetSettingsTabs(true);
    NavScreen::ConfigurePostShow(std::move(callback));
}

void UISettings::ConfigurePreHide(ScreenCallback callback)
{
    // The slider handlers change only the configuration and the running audio; without this call
    // the volumes would not reach the player record.
    SaveVolumes();
    LocalizationManager::OnLocalized.Remove(this, &UISettings::OnLocalized);
    PerformanceManager::OnPerformanceProfileChanged.Remove(this, &UISettings::OnProfileChanged);
    SetSettingsTabs(false);
    for (const Ref<Dropdown>& dropdown : {unitsDropdown, languageDropdown}) {
        if (Dropdown* target = dropdown.get()) target->Hide();
    }
    if (QX_Veil* veil = veilBehaviour.get()) {
        // The fade can end after this method has returned, so the callback keeps a reference to
        // the veil and looks it up again before switching it off. It does not touch this screen.
        const Ref<QX_Veil> fading(*veil);
        veil->AnimateTransparency(false, kVeilSeconds, kVeilSeconds, [fading] {
            if (QX_Veil* done = fading.get()) done->gameObject().SetActive(false);
        });
    }
    NavScreen::ConfigurePreHide(std::move(callback));
}

void UISettings::OnDisable()
{
    ManagerSocial::OnUserAuthenticated.Remove(this, &UISettings::SetAccountStatus);
    LocalizationManager::OnLocalized.Remove(this, &UISettings::OnLocalized);
    // Repeats the removals of ConfigurePreHide for a disable that comes without a hide.
    PerformanceManager::OnPerformanceProfileChanged.Remove(this, &UISettings::OnProfileChanged);
}

// ---- tabs ----

void UISettings::ShowTab(int index, bool on, const Ref<GameObject>& page, const Ref<Text>& title)
{
    // Runs for the tab being left as well as for the one entered. Only the one switched on claims
    // tabIndex, so the order of the two events does not matter.
    if (on) tabIndex = index;
    if (GameObject* target = page.get()) target->SetActive(on);
    if (Text* label = title.get()) label->SetColor(on ? labelEnabledColor : labelDisabledColor);
}

void UISettings::SetGameSettings(bool on) { ShowTab(0, on, gameSettingsScreen, gameSettingsTitle); }

void UISettings::SetGraphicsAndSoundSettings(bool on)
{
    // Dropped on both paths: switching on twice leaves one subscription, and a tab switched off no
    // longer listens.
    PerformanceManager::OnPerformanceProfileChanged.Remove(this, &UISettings::OnProfileChanged);
    if (on) {
        // Read on each opening, since the profile may have changed while the tab was closed.
        SetCurrentGraphics();
        PerformanceManager::OnPerformanceProfileChanged.Add(this, &UISettings::OnProfileChanged);
    }
    ShowTab(1, on, graphicsAndSoundSettingsScreen, graphicsAndSoundSettingsTitle);
}

void UISettings::SetSyncSettings(bool on) { ShowTab(2, on, syncSettingsScreen, syncSettingsTitle); }

void UISettings::NextTab(bool next)
{
    const Ref<Toggle> tabs[] = {gameToggle, graphicsToggle, accountToggle};
    if (tabIndex < 0 || tabIndex > 2) return;
    // Adding 2 modulo 3 is a step back that never goes negative: from tab 0, next gives 1 and
    // previous gives (0 + 2) % 3 = 2.
    const int arrived = (tabIndex + (next ? 1 : 2)) % 3;
    const int left = tabIndex;
    SetOn(tabs[left], false);
    SetOn(tabs[arrived], true);
    // The indices 0, 1 and 2 add up to 3, so this is the remaining tab: going from 0 to 2 leaves 3
    // - 0 - 2 = 1.
    SetOn(tabs[3 - left - arrived], false);
    // Written here as well because SetOn skips a missing toggle, and then no tab handler would
    // have moved the index.
    tabIndex = arrived;
}

// ---- game tab ----

void UISettings::SetCurrentControl()
{
    const PlayerInfo_DAO* record = ManagerPlayerData::ProfileRecord();
    if (!record) return;
    switch (record->controlType()) {
    case ControlType::Buttons:
    // Default_buttons shares the arrows toggle, although choosing the arrows stores Buttons.
    case ControlType::Default_buttons: SetOn(arrowsToggle, true); break;
    case ControlType::Wheel: SetOn(wheelToggle, true); break;
    case ControlType::Accelerometer: SetOn(gyroToggle, true); break;
    }
}

void UISettings::SetControlArrows(bool on)
{
    // While flagFirst is false the call is swallowed, whatever its value: it raises the flag and
    // writes nothing to the record.
    if (!flagFirst) {
        flagFirst = true;
        return;
    }
    PlayerInfo_DAO* record = ManagerPlayerData::ProfileRecord();
    // Only the toggle that was switched on writes. Otherwise the off event of the one being left
    // could overwrite the new choice.
    if (on && record) record->SetControlType(ControlType::Buttons);
}

void UISettings::SetControlWheel(bool on)
{
    PlayerInfo_DAO* record = ManagerPlayerData::ProfileRecord();
    if (on && record) record->SetControlType(ControlType::Wheel);
}

void UISettings::SetControlGyro(bool on)
{
    PlayerInfo_DAO* record = ManagerPlayerData::ProfileRecord();
    if (on && record) record->SetControlType(ControlType::Accelerometer);
}

void UISettings::SetCurrentUnits()
{
    const PlayerInfo_DAO* record = ManagerPlayerData::ProfileRecord();
    Dropdown* units = unitsDropdown.get();
    if (record && units) units->SetValueWithoutNotify(static_cast<int>(record->units()));
}

void UISettings::SetUnits(int value)
{
    PlayerInfo_DAO* record = ManagerPlayerData::ProfileRecord();
    // Other indices are ignored, so the cast cannot produce a value outside the two units offered.
    if (record && (value == 0 || value == 1)) record->SetUnits(static_cast<UnitSystem>(value));
}

void UISettings::SetCurrentLanguage()
{
    const LocalizationManager* localisation = LocalizationManager::instance();
    const PlayerInfo_DAO* record = ManagerPlayerData::ProfileRecord();
    Dropdown* languages = languageDropdown.get();
    if (!localisation || !languages) return;
    std::string code = record ? record->languageCode() : std::string();
    // Without a saved language the system's is shown; it is only displayed here, not stored.
    if (code.empty()) code = LocalizationManager::GetSystemLanguage();
    const std::vector<std::string>& all = localisation->GetAllLanguages();
    // Stays -1 when the code is not in the list, and the dropdown then gets -1 instead of a wrong
    // language.
    int index = -1;
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i] == code) index = static_cast<int>(i);
    }
    languages->SetValueWithoutNotify(index);
}

void UISettings::SetLanguage(int value)
{
    LocalizationManager* localisation = LocalizationManager::instance();
    if (!localisation) return;
    const std::vector<std::string>& all = localisation->GetAllLanguages();
    // Also turns away the -1 that SetCurrentLanguage can give the dropdown.
    if (value < 0 || value >= static_cast<int>(all.size())) return;
    localisation->SetLanguage(all[static_cast<std::size_t>(value)], true);
}

// ---- sound ----

void UISettings::AlignEffectVolumes()
{
    if (!volumeConfiguration) return;
    // One slider stands for three effect channels. The player car's channel is the reference, as
    // it is the one shown and saved.
    volumeConfiguration->Ambient_FX_Volume = volumeConfiguration->Player_Car_FX_Volume;
    volumeConfiguration->Gameplay_FX_Volume = volumeConfiguration->Player_Car_FX_Volume;
}

void UISettings::SetCurrentVolumes()
{
    if (!volumeConfiguration) return;
    AlignEffectVolumes();
    ShowVolume(sfxVolumeSlider, sfxVolumeValue, volumeConfiguration->Player_Car_FX_Volume);
    ShowVolume(musicVolumeSlider, musicVolumeValue, volumeConfiguration->Music_Volume);
    ShowVolume(uiSfxVolumeSlider, uiSfxVolumeValue, volumeConfiguration->UI_FX_Volume);
}

void UISettings::ApplyVolumes()
{
    if (ZAVAudioProxy* audio = ZAVAudioProxy::instance()) audio->SetVolumeValues(volumeConfiguration);
}

void UISettings::SetGameplaySfxVolume(float value)
{
    if (!volumeConfiguration) return;
    // The three channels move together, which keeps them equal as AlignEffectVolumes makes them on
    // loading and saving.
    volumeConfiguration->Ambient_FX_Volume = value;
    volumeConfiguration->Gameplay_FX_Volume = value;
    volumeConfiguration->Player_Car_FX_Volume = value;
    ApplyVolumes();
    if (Text* label = sfxVolumeValue.get()) label->SetText(VolumeText(value));
}

void UISettings::SetMusicVolume(float value)
{
    if (!volumeConfiguration) return;
    volumeConfiguration->Music_Volume = value;
    ApplyVolumes();
    if (Text* label = musicVolumeValue.get()) label->SetText(VolumeText(value));
}

void UISettings::SetUiSfxVolume(float value)
{
    if (!volumeConfiguration) return;
    volumeConfiguration->UI_FX_Volume = value;
    ApplyVolumes();
    if (Text* label = uiSfxVolumeValue.get()) label->SetText(VolumeText(value));
}

void UISettings::SaveVolumes()
{
    PlayerInfo_DAO* record = ManagerPlayerData::ProfileRecord();
    if (!volumeConfiguration || !record) return;
    AlignEffectVolumes();
    record->SetMusicVolume(volumeConfiguration->Music_Volume);
    // The record takes a single effects volume, so the car's channel speaks for the ambient and
    // gameplay ones too.
    record->SetSfxVolume(volumeConfiguration->Player_Car_FX_Volume);
    record->SetUiSfxVolume(volumeConfiguration->UI_FX_Volume);
}

// ---- graphics ----

std::vector<UIToggleGraphicOption*> UISettings::ProfileToggles() const
{
    // Searched anew on each call. Without a group the list is empty, and the loops of the callers
    // do nothing.
    const ToggleGroup* group = graphicToggleGroup.get();
    return group ? group->gameObject().GetComponentsInChildren<UIToggleGraphicOption>(true)
                 : std::vector<UIToggleGraphicOption*>{};
}

void UISettings::SetCurrentGraphics()
{
    const PerformanceManager* performance = PerformanceManager::instance();
    const std::vector<UIToggleGraphicOption*> options = ProfileToggles();
    // The handler comes off each toggle before the selection changes and goes back on afterwards,
    // so nothing done here can reach SetGraphics as if the player had chosen. Taking it off first
    // also keeps one subscription per toggle however often this runs.
    for (UIToggleGraphicOption* option : options) {
        if (Toggle* toggle = option->GetComponent<Toggle>()) toggle->onValueChanged.Remove(this, &UISettings::OnTogleValueChanged);
    }
    const int current = performance ? performance->GetActualProfileIndex() : -1;
    for (UIToggleGraphicOption* option : options) {
        if (option->graphicProfileIndex != current) continue;
        if (Toggle* toggle = option->GetComponent<Toggle>()) toggle->SetIsOnWithoutNotify(true);
        break;
    }
    for (UIToggleGraphicOption* option : options) {
        if (Toggle* toggle = option->GetComponent<Toggle>()) toggle->onValueChanged.Add(this, &UISettings::OnTogleValueChanged);
    }
}

void UISettings::OnTogleValueChanged(bool on)
{
    // The event tells the new state but not which toggle sent it, so the selected option is found
    // by scanning. Off events are left out, since the toggle that was switched on brings its own.
    if (!on) return;
    for (UIToggleGraphicOption* option : ProfileToggles()) {
        const Toggle* toggle = option->GetComponent<Toggle>();
        if (!toggle || !toggle->isOn()) continue;
        SetGraphics(option->graphicProfileIndex);
        return;
    }
}

void UISettings::SetGraphics(int index)
{
    if (index == UIToggleGraphicOption::kSelectsNothing) return;
    PerformanceManager* performance = PerformanceManager::instance();
    // Profiles 0 and 1 apply at once, while 2 and above need the HD bundles. Choosing 2 without
    // them leaves the profile as it is and passes the index to the download offer.
    if (index < 2 || DeliveryLoader::hdBundlesDownloaded) {
        if (performance) performance->SetManualProfile(index);
        return;
    }
    if (!UINavigationManager::instance()) return;
    UIBundleDownloadMenuPopup::OfferForProfileOnHold(index);
    // The tap has already moved the selection, so the toggles are set back to the profile still in
    // force.
    SetCurrentGraphics();
}

// Brings the toggles into line when the profile changes by another route while the tab is open.
void UISettings::OnProfileChanged() { SetCurrentGraphics(); }

// ---- account ----

void UISettings::SetUserIdentifier(const std::string& id, bool, const std::string& errorMsg)
{
    // An error takes precedence over the id: it is logged and the identifier shown before stays.
    if (!errorMsg.empty()) {
        engine().log().Error(errorMsg);
        return;
    }
    // The dash keeps the label from going blank and leaves userId non-empty, which UpdateUserId
    // requires before it writes.
    userId = id.empty() ? "-" : id;
    UpdateUserId();
}

void UISettings::UpdateUserId()
{
    if (Text* label = userIdLabel.get(); label && !userId.empty()) label->SetText(userId);
}

void UISettings::OnLocalized() { UpdateUserId(); }

void UISettings::SetAccountStatus()
{
    // Works as a one-shot event handler and as a direct call from ConfigureScreen and TryLogin;
    // TryLogin subscribes it again for each attempt.
    ManagerSocial::OnUserAuthenticated.Remove(this, &UISettings::SetAccountStatus);
    const ManagerSocial* social = ManagerSocial::instance();
    const bool signedIn = social && social->IsUserAuthenticated();
    if (GameObject* login = accountLoginButton.get()) login->SetActive(!signedIn);
    if (GameObject* badge = accountLoginConnectedButto.get()) badge->SetActive(signedIn);
}

void UISettings::TryLogin()
{
    // The lock holds from the tap until UnlockExecution, so further taps during a login neither
    // report a tap nor start another login.
    if (locked) return;
    ManagerAnalytics::FireGenericEvent(ManagerAnalytics::EventType::login_social_button_tapped, {{"placement", "settings"}});
    locked = true;
    ManagerSocial* social = ManagerSocial::instance();
    // There is no login to wait for, so the buttons are refreshed and the lock is released
    // straight away.
    if (!social || social->IsUserAuthenticated()) {
        SetAccountStatus();
        UnlockExecution();
        return;
    }
    // A failed attempt runs only UnlockExecution, which drops its own two subscriptions and leaves
    // SetAccountStatus and SendMetric in place. Removing all four here keeps the next attempt from
    // running those twice.
    ManagerSocial::OnUserAuthenticated.Remove(this, &UISettings::UnlockExecution);
    ManagerSocial::OnUserAuthenticated.Remove(this, &UISettings::SetAccountStatus);
    ManagerSocial::OnUserAuthenticated.Remove(this, &UISettings::SendMetric);
    ManagerSocial::OnUserAuthenticationFailed.Remove(this, &UISettings::UnlockExecution);
    ManagerSocial::OnUserAuthenticated.Add(this, &UISettings::UnlockExecution);
    ManagerSocial::OnUserAuthenticated.Add(this, &UISettings::SetAccountStatus);
    ManagerSocial::OnUserAuthenticated.Add(this, &UISettings::SendMetric);
    ManagerSocial::OnUserAuthenticationFailed.Add(this, &UISettings::UnlockExecution);
    // Comes after the subscriptions, so an answer given during the call itself is not missed.
    social->Login();
}

void UISettings::UnlockExecution()
{
    // Handles success and failure alike and drops both subscriptions, so the outcome that did not
    // happen leaves none behind.
    ManagerSocial::OnUserAuthenticated.Remove(this, &UISettings::UnlockExecution);
    ManagerSocial::OnUserAuthenticationFailed.Remove(this, &UISettings::UnlockExecution);
    locked = false;
}

void UISettings::SendMetric()
{
    // One-shot, so each attempt reports at most one successful login; the tap has its own event in
    // TryLogin.
    ManagerSocial::OnUserAuthenticated.Remove(this, &UISettings::SendMetric);
    ManagerAnalytics::FireGenericEvent(ManagerAnalytics::EventType::login_social_button, {{"placement", "settings"}});
}

void UISettings::RateUs()
{
    if (ManagerPopups* popups = ManagerPopups::instance()) {
        // Replaces the placement and trigger left by an earlier popup before the click is handed
        // over.
        popups->lastPlacement = ABTest_popups::Placements::rate_us_button_config;
        popups->lastTriggerType = ManagerPopups::TriggerType::no_pop_up;
        popups->RateUsClick();
    }
    // Hidden at once, because ConfigureScreen checks the record again only when the screen is next
    // configured.
    if (GameObject* rate = rateUsButton.get()) rate->SetActive(false);
}

void UISettings::ShowPrivacy() { OpenLink(privacyLink); }
void UISettings::ShowTerms() { OpenLink(termsLink); }

// ---- developer section ----

bool UISettings::escarabajoView() const
{
    const GameObject* section = hideSectionEscarabajo.get();
    return section && section->activeSelf();
}

void UISettings::DevEscarabajo()
{
    if (escarabajoView()) CloseEscarabajo();
    // These subscriptions have no Remove ahead of them, so the wiring is meant to run once per
    // screen object.
    if (Button* close = escarabajoClose.get()) close->onClick.Add(this, &UISettings::CloseEscarabajo);
    if (InputField* field = escarabajoInputField.get()) field->onEndEdit.Add(this, &UISettings::CheckPassword);
    if (Button* hidden = hideEscarabajoButton.get()) hidden->onClick.Add(this, &UISettings::CountTap);
}

void UISettings::CountTap()
{
    // Taps stop counting once the section has done its work. Until then, each tap from the one
    // numbered kDeveloperTaps onwards reaches the lines below, hence the Remove before the Add.
    if (enableEscarabajo) return;
    if (++pulsations < kDeveloperTaps) return;
    if (GameObject* section = hideSectionEscarabajo.get()) section->SetActive(true);
    UINavigationManager::ScreenShowed.Remove(this, &UISettings::OnScreenShowed);
    UINavigationManager::ScreenShowed.Add(this, &UISettings::OnScreenShowed);
}

void UISettings::CheckPassword(const std::string& typed)
{
    const double now = engine().time().realtimeSinceStartup();
    // Allows one try per kPasswordTrySeconds of real time; a negative lastPasswordTry stands for
    // no try yet. A try turned away here does not move the time, so typing early does not lengthen
    // the wait.
    if (lastPasswordTry >= 0.0 && now - lastPasswordTry < kPasswordTrySeconds) return;
    lastPasswordTry = now;
    RemoteConfig* config = RemoteConfig::instance();
    if (!config || !config->inGameData || !config->inGameData->remoteParams.MatchesDeveloperPassword(typed)) return;
    CloseEscarabajo();
    config->InstantiateEscarabajo();
    // From now on CountTap returns at once, so the section does not open again through taps.
    enableEscarabajo = true;
}

void UISettings::OnScreenShowed(NavScreen*)
{
    // One-shot: the next screen shown closes the section, and CountTap subscribes again when it
    // reopens.
    UINavigationManager::ScreenShowed.Remove(this, &UISettings::OnScreenShowed);
    CloseEscarabajo();
}

void UISettings::CloseEscarabajo()
{
    if (GameObject* section = hideSectionEscarabajo.get()) section->SetActive(false);
    if (InputField* field = escarabajoInputField.get()) field->SetTextWithoutNotify("");
    // The count starts over, so reopening the section takes the full number of taps again.
    pulsations = 0;
}
