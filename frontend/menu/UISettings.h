// The settings page of the menu, opened by the top bar's settings button. Three tabs: game (controls, units,
// language), graphics and sound (graphics profile, three volumes) and account (sign-in, the player's analytics
// id, rate us, privacy and terms). Every control writes straight into the player record, the audio facade, the
// localisation manager or the graphics-profile manager; the page keeps no settings of its own. Volumes are live
// while the sliders move and saved when the page hides.
//
// A hidden developer section, opened by five taps, switches the developer overlay on once the typed password
// matches the remote one: it is checked on submit against the remote salted hash, at most once a second, and is
// never logged or shown.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "frame/UnitSystem.h"
#include "platform/ui_dropdown.h"
#include "platform/ui_text.h"
#include "platform/ui_widgets.h"
#include "playerdata/ControlType.h"
#include "ui/navigation/NavScreen.h"

class QX_Veil;
class UIToggleGraphicOption;
struct VolumeConfiguration;

class UISettings : public NavScreen {
public:
    static constexpr const char* kTitleKey = "str_settings";
    static constexpr int kDeveloperTaps = 5;
    static constexpr float kPasswordTrySeconds = 1.0f;
    static inline const char* const UNITS_NAMES[] = {"KM/H", "MPH"};
    static inline const Color labelEnabledColor = Color32(4, 17, 25, 255);
    static inline const Color labelDisabledColor = Color32(255, 255, 255, 255);

    Ref<Toggle> mainSettingsTab;
    Ref<GameObject> gameSettingsScreen, graphicsAndSoundSettingsScreen, syncSettingsScreen;
    Ref<Text> gameSettingsTitle, graphicsAndSoundSettingsTitle, syncSettingsTitle;
    Ref<Toggle> gameToggle, graphicsToggle, accountToggle;
    Ref<Toggle> arrowsToggle, wheelToggle, gyroToggle;
    Ref<Dropdown> unitsDropdown, languageDropdown;
    Ref<Slider> sfxVolumeSlider, musicVolumeSlider, uiSfxVolumeSlider;
    Ref<Text> sfxVolumeValue, musicVolumeValue, uiSfxVolumeValue;
    Ref<ToggleGroup> graphicToggleGroup;
    Ref<GameObject> accountLoginButton, accountLoginConnectedButto, rateUsButton;
    Ref<Text> userIdLabel;
    Ref<QX_Veil> veilBehaviour;
    Ref<Button> hideEscarabajoButton, escarabajoClose;
    Ref<InputField> escarabajoInputField;
    Ref<GameObject> hideSectionEscarabajo;
    std::string privacyLink, termsLink;

    int tabIndex = 0;
    std::shared_ptr<VolumeConfiguration> volumeConfiguration;
    std::string userId;
    bool locked = false;
    bool flagFirst = false;
    int pulsations = 0;
    bool enableEscarabajo = false;

    void ConfigureTopBars() override;
    void ConfigureScreen(SetUpCallback callback) override;
    void ConfigurePreShow(ScreenCallback callback) override;
    void ConfigurePostShow(ScreenCallback callback) override;
    void ConfigurePreHide(ScreenCallback callback) override;

    void SetGameSettings(bool on);
    void SetGraphicsAndSoundSettings(bool on);
    void SetSyncSettings(bool on);
    void SetControlArrows(bool on);
    void SetControlWheel(bool on);
    void SetControlGyro(bool on);
    void SetUnits(int value);
    void SetLanguage(int value);
    void SetGameplaySfxVolume(float value);
    void SetMusicVolume(float value);
    void SetUiSfxVolume(float value);
    void TryLogin();
    void RateUs();
    void ShowPrivacy();
    void ShowTerms();
    // The next (true) or previous (false) tab, round the three.
    void NextTab(bool next);
    void DevEscarabajo();
    void CloseEscarabajo();
    void OnTogleValueChanged(bool on);
    void SetGraphics(int index);

    void SetUserIdentifier(const std::string& id, bool trackingEnabled, const std::string& errorMsg);
    void UpdateUserId();
    void SetAccountStatus();
    bool escarabajoView() const;

    // "12%": the volume as a rounded percentage, halves to the even integer.
    static std::string VolumeText(float value);

protected:
    void OnDisable() override;

private:
    void SetCurrentControl();
    void SetCurrentUnits();
    void SetCurrentLanguage();
    void SetCurrentVolumes();
    void SetCurrentGraphics();
    void ApplyVolumes();
    void AlignEffectVolumes();
    void SaveVolumes();
    void ShowTab(int index, bool on, const Ref<GameObject>& page, const Ref<Text>& title);
    void OnLocalized();
    void OnProfileChanged();
    void OnScreenShowed(NavScreen* shown);
    void UnlockExecution();
    void SendMetric();
    void CountTap();
    void CheckPassword(const std::string& typed);
    std::vector<UIToggleGraphicOption*> ProfileToggles() const;

    double lastPasswordTry = -1.0;
};
