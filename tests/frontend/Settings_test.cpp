// The settings page as the garage builds it, over a started profile: tabs, controls, volumes, graphics profiles
// and the developer section.
#include <gtest/gtest.h>

#include <string>

#include "../playerdata/profile/ProfileRun.h"
#include "content/menu/MenuSettings.h"
#include "frame/audio/VolumeConfiguration.h"
#include "frame/audio/ZAVAudioProxy.h"
#include "frame/RemoteConfig.h"
#include "frame/remote_config/RemoteData.h"
#include "frontend/menu/UISettings.h"
#include "frontend/menu/UIToggleGraphicOption.h"
#include "platform/password_hash.h"
#include "platform/support/temp_folder.h"
#include "platform/ui_toolkit.h"
#include "ui/widgets/CustomToggle.h"
#include "playerdata/PlayerInfo_DAO.h"
#include "world/quality/SilentBenchManager.h"

namespace {
// Builds a settings page over a started profile and drives it through its toggles, slider and
// input field, comparing the page with the profile record behind it. The constructor starts the
// profile, spawns the audio proxy and builds the page, but leaves it unopened. Tests that depend
// on a stored choice or device state set it first and then call Open, which configures the page.
// Changes then flow from widget to page to record, at once for the controls but only on hiding for
// the effects volume.
struct SettingsPage {
    SettingsPage()
    {
        run.StartAndConsent();
        run.save.harness.Spawn<ZAVAudioProxy>();
        GameObject& root = run.save.harness->CreateGameObject("UISettings");
        root.AddComponent<RectTransform>();
        root.AddComponent<Canvas>();
        page = &root.AddComponent<UISettings>();
        BuildSettingsPage(*page);
        run.save.harness.frames(1);
    }
    PlayerInfo_DAO& record() { return run.record(); }
    void Open() { page->ConfigureScreen(nullptr); }

    // The folder is declared before the run because the run's initialiser takes its path; it also
    // outlives the run, as members are destroyed in reverse order.
    TempFolder data;
    ProfileRun run{data.path(), {FirstCarRow()}};
    UISettings* page = nullptr;
};
}  // namespace

TEST(UISettings, VolumesReadAsRoundedPercentagesHalvesToEven)
{
    // These eighths are exact in binary, so the halves are true ties: 0.125 gives 12.5 and goes
    // down to 12, 0.375 gives 37.5 and goes up to 38, 0.625 gives 62.5 and goes down to 62.
    const struct { float value; const char* text; } cases[] = {{0.125f, "12%"}, {0.375f, "38%"}, {0.625f, "62%"}, {1.0f, "100%"}, {0.0f, "0%"}};
    for (const auto& c : cases) EXPECT_EQ(UISettings::VolumeText(c.value), c.text) << c.value;
}

// The shoulders cycle the three tabs; only the open tab shows its lit face.
TEST(UISettings, TheShouldersCycleTheThreeTabs)
{
    SettingsPage settings;
    settings.Open();
    UISettings& page = *settings.page;
    // Returns the index of the one lit tab, or a negative code that tells failures apart: -1 for
    // none lit, -2 for a tab without faces, -3 for images that disagree with the flag, -4 for two
    // lit at once.
    const auto litTab = [&page]() {
        int lit = -1;
        const Ref<Toggle> tabs[] = {page.gameToggle, page.graphicsToggle, page.accountToggle};
        for (int i = 0; i < 3; ++i) {
            const CustomToggle* faces = tabs[i]->GetComponent<CustomToggle>();
            if (!faces) return -2;
            if (faces->isActive != faces->image_On->enabled() || faces->isActive == faces->image_Off->enabled()) return -3;
            if (!faces->isActive) continue;
            if (lit != -1) return -4;
            lit = i;
        }
        return lit;
    };
    ASSERT_EQ(page.tabIndex, 0);
    EXPECT_EQ(litTab(), 0);
    // Backwards from tab 0 wraps round to tab 2, and the forward step below wraps from 2 to 0, so
    // both ends of the cycle are covered.
    page.NextTab(false);
    EXPECT_EQ(page.tabIndex, 2);
    EXPECT_EQ(litTab(), 2);
    EXPECT_TRUE(page.accountToggle->isOn());
    EXPECT_FALSE(page.gameToggle->isOn());
    EXPECT_TRUE(page.syncSettingsScreen->activeSelf());
    page.NextTab(true);
    EXPECT_EQ(page.tabIndex, 0);
    EXPECT_EQ(litTab(), 0);
    EXPECT_TRUE(page.gameSettingsScreen->activeSelf());
    EXPECT_FALSE(page.syncSettingsScreen->activeSelf());
}

TEST(UISettings, DefaultButtonsStayUntilThePlayerPicksAndTheArrowsThenStoreButtons)
{
    SettingsPage settings;
    // Stored before the page opens: setting up the toggles must not count as a pick and overwrite
    // the default with Buttons.
    settings.record().SetControlType(ControlType::Default_buttons);
    settings.Open();
    EXPECT_EQ(settings.record().controlType(), ControlType::Default_buttons);
    settings.page->wheelToggle->SetIsOn(true);
    EXPECT_EQ(settings.record().controlType(), ControlType::Wheel);
    settings.page->arrowsToggle->SetIsOn(true);
    EXPECT_EQ(settings.record().controlType(), ControlType::Buttons);
}

TEST(UISettings, TheEffectsSliderMovesThreeVolumesAndLeavingSavesIt)
{
    SettingsPage settings;
    settings.Open();
    UISettings& page = *settings.page;
    ASSERT_TRUE(page.volumeConfiguration);
    page.sfxVolumeSlider->SetValue(0.375f);
    EXPECT_FLOAT_EQ(page.volumeConfiguration->Ambient_FX_Volume, 0.375f);
    EXPECT_FLOAT_EQ(page.volumeConfiguration->Gameplay_FX_Volume, 0.375f);
    EXPECT_FLOAT_EQ(page.volumeConfiguration->Player_Car_FX_Volume, 0.375f);
    EXPECT_EQ(page.sfxVolumeValue->text(), "38%");
    EXPECT_NE(settings.record().SfxVolume(), 0.375f) << "nothing is saved before the page hides";
    // Hiding is the step that writes the slider's value to the record; until then only the live
    // volume configuration has changed.
    page.ConfigurePreHide(nullptr);
    EXPECT_FLOAT_EQ(settings.record().SfxVolume(), 0.375f);
}

TEST(UISettings, AnHdProfileIsHiddenOnAnSdDevice)
{
    SettingsPage settings;
    UISettings& page = *settings.page;
    // Passing true includes inactive children, so all four options are found whatever their state;
    // the indices used below follow this order, with the HD profiles at 2 and 3.
    std::vector<UIToggleGraphicOption*> options = page.graphicToggleGroup->gameObject().GetComponentsInChildren<UIToggleGraphicOption>(true);
    ASSERT_EQ(options.size(), 4u);
    // Set before Open, so that the page is configured for an SD device.
    SilentBenchManager::benchmarkState = 1;
    settings.Open();
    page.graphicsToggle->SetIsOn(true);
    EXPECT_TRUE(page.graphicsAndSoundSettingsScreen->activeInHierarchy());
    EXPECT_FALSE(options[2]->gameObject().activeSelf());
    EXPECT_FALSE(options[3]->gameObject().activeSelf());
    EXPECT_TRUE(options[1]->gameObject().activeSelf()) << "the SD profiles stay";
}

// Five taps open the section; the password is checked on submit against the remote salted hash, once a second,
// and a wrong one leaves no overlay; the typed text is never logged.
TEST(UISettings, TheDeveloperSectionOpensOnFiveTapsAndOnlyTheRightPasswordShowsTheOverlay)
{
    SettingsPage settings;
    UISettings& page = *settings.page;
    const PasswordHashResult hash = HashPassword("open-sesame", 1000);
    ASSERT_TRUE(hash.ok());
    // The remote parameters carry only the hash, so the page has to check typed text against it
    // and cannot compare plain strings.
    settings.run.config->inGameData->remoteParams.password_escarabajo = hash.value;
    for (int tap = 0; tap < 4; ++tap) page.hideEscarabajoButton->onClick.Raise();
    EXPECT_FALSE(page.escarabajoView());
    page.hideEscarabajoButton->onClick.Raise();
    ASSERT_TRUE(page.escarabajoView());
    // This failed try starts the one-second wait, which is why the right password straight after
    // it is refused as well.
    page.escarabajoInputField->onEndEdit.Raise("wrong-one");
    EXPECT_FALSE(page.enableEscarabajo);
    page.escarabajoInputField->onEndEdit.Raise("open-sesame");
    EXPECT_FALSE(page.enableEscarabajo) << "a second try within the second is not checked";
    settings.run.save.harness.seconds(1.1);
    page.escarabajoInputField->onEndEdit.Raise("open-sesame");
    EXPECT_TRUE(page.enableEscarabajo);
    // The accepted password closes the section again while the overlay flag stays on.
    EXPECT_FALSE(page.escarabajoView());
    EXPECT_FALSE(settings.run.save.harness->log().Contains("open-sesame"));
}
