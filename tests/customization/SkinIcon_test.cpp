// The workshop's skin icon as the content builds it, following the background download of its car's pack.
#include <gtest/gtest.h>

#include "EngineHarness.h"
#include "HeadlessDevices.h"
#include "content/workshop/WorkshopScreen.h"
#include "customization/workshop/UISkinIcon.h"
#include "frame/assetpacks/DeliveryLoader.h"

namespace {
// Builds the workshop's skin icon from its content template and checks which of its marks are
// shown as the static download state of DeliveryLoader changes. Icon creates and activates an
// icon, and Download writes the loader's fields directly, so no real transfer runs. While its
// checking flag is set, the icon picks up changes frame by frame, which is why frames are stepped
// after each change.
constexpr const char* kPack = "ms_car_000";

struct SkinIconFixture : testing::Test {
    EngineHarness harness;
    void SetUp() override
    {
        InstallHeadlessUi(harness.engine());
        RegisterWorkshopIconTemplates(harness.engine());
    }
    UISkinIcon& Icon(const std::string& bundle, bool own)
    {
        GameObject* object = harness->Instantiate("P_UI_WorkshopIcon_Skin");
        object->SetActive(false);   // as the pool hands icons out
        UISkinIcon& icon = *object->GetComponent<UISkinIcon>();
        icon.Setup(nullptr, own ? 0 : 1, own ? "CUSTOM_SKIN" : "Car_000_Skin_01", bundle, own);
        object->SetActive(true);
        harness.frames(2);
        return icon;
    }
    static void Download(float progress, std::string status = "")
    {
        DeliveryLoader::isSilentDownloading = true;
        DeliveryLoader::silentDownloadBundle = kPack;
        DeliveryLoader::silentDownloadProgress = progress;
        DeliveryLoader::silentDownloadBundleStatus = std::move(status);
    }
};
}  // namespace

TEST_F(SkinIconFixture, TheOwnDesignWaitsWithASpinnerAndAQueuedPackWithItsWaitingMark)
{
    const UISkinIcon& own = Icon("", true);
    EXPECT_TRUE(own.loadingSpinner->activeSelf());
    EXPECT_FALSE(own.loadingFill->gameObject().activeSelf());
    EXPECT_TRUE(own.yourDesignTag->activeSelf());
    EXPECT_FALSE(own.checking);

    // Download has not been called in this test, so the pack is wanted but not in progress and the
    // timer mark is shown.
    const UISkinIcon& queued = Icon(kPack, false);
    EXPECT_TRUE(queued.loadingTimer->activeSelf());
    EXPECT_FALSE(queued.loadingRetry->activeSelf());
    EXPECT_TRUE(queued.spMegaSkin->activeSelf());
}

TEST_F(SkinIconFixture, TheFillFallsAsThePackDownloadsAndAFailureOffersARetry)
{
    Download(0.25f);
    UISkinIcon& icon = Icon(kPack, false);
    EXPECT_FALSE(icon.loadingTimer->activeSelf());
    // The fill shows what is still missing, 1 - progress: 0.25 leaves 0.75, and 0.6 below leaves
    // 0.4.
    EXPECT_FLOAT_EQ(icon.loadingFill->fillAmount(), 0.75f);
    Download(0.6f);
    harness.frames(1);
    EXPECT_FLOAT_EQ(icon.loadingFill->fillAmount(), 0.4f);
    EXPECT_TRUE(icon.checking);

    // A failure is recognised by the status text; the progress stays at 0.6.
    Download(0.6f, "NetworkError");
    harness.frames(2);
    EXPECT_TRUE(icon.loadingRetry->activeSelf());
    EXPECT_FALSE(icon.checking);

    // The old error is cleared before the retry, so that the resumed check does not meet it again.
    DeliveryLoader::silentDownloadBundleStatus.clear();
    icon.OnRetry();
    harness.frames(1);
    EXPECT_FALSE(icon.loadingRetry->activeSelf()) << "retrying shows the progress again";
    EXPECT_TRUE(icon.checking);
}
