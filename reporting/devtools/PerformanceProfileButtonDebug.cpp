/*
 * Binds one button to a profile, or to automatic choice when profile is null, and colours it by
 * whether that choice is in force. One of the two initialisers is called once after creation; it
 * hooks up the click and the profile-change event. A click only instructs PerformanceManager, and
 * the colour follows when the manager raises its event.
 */
#include "reporting/devtools/PerformanceProfileButtonDebug.h"

#include <algorithm>

#include "frame/assetpacks/DeliveryLoader.h"
#include "frame/assetpacks/ui/UIBundleDownloadMenuPopup.h"
#include "platform/ui_graphics.h"
#include "platform/ui_text.h"
#include "platform/ui_widgets.h"
#include "world/quality/PerformanceManager.h"

namespace {
// Rows are matched by address, not by name, so the profile must be the very object held in the
// table. Gives -1 when there is no table or no match.
int ProfileButtonTableIndex(const PerformanceManager& manager, const Profile& profile)
{
    if (!manager.performanceTable) return -1;
    const auto& profiles = manager.performanceTable->profiles;
    const auto found = std::find_if(profiles.begin(), profiles.end(), [&](const auto& row) { return row.get() == &profile; });
    return found == profiles.end() ? -1 : static_cast<int>(found - profiles.begin());
}
}  // namespace

void PerformanceProfileButtonDebug::Initialize(const Profile* forcedProfile)
{
    if (!forcedProfile) return;
    profile = forcedProfile;
    if (profileName) profileName->SetText(profile->nameId);
    if (profileButton) profileButton->onClick.Add(this, &PerformanceProfileButtonDebug::SetProfileDebug);
    PerformanceManager::OnPerformanceProfileChanged.Add(this, &PerformanceProfileButtonDebug::OnProfileChanged);
    // Called directly to set the first colour, as no change event may come for a while.
    OnProfileChanged();
}

void PerformanceProfileButtonDebug::InitializeAuto()
{
    profile = nullptr;
    if (profileName) profileName->SetText("Auto");
    if (profileButton) profileButton->onClick.Add(this, &PerformanceProfileButtonDebug::SetProfileAuto);
    PerformanceManager::OnPerformanceProfileChanged.Add(this, &PerformanceProfileButtonDebug::OnProfileChanged);
    OnProfileChanged();
}

void PerformanceProfileButtonDebug::OnDisable()
{
    PerformanceManager::OnPerformanceProfileChanged.Remove(this, &PerformanceProfileButtonDebug::OnProfileChanged);
}

bool PerformanceProfileButtonDebug::IsInForce() const
{
    const PerformanceManager* manager = PerformanceManager::instance();
    if (!manager) return false;
    using Mode = PerformanceManager::PerfomanceMode;
    const Mode mode = manager->GetState();
    // The Auto button counts as in force in both automatic modes, so it stays lit after the
    // manager moves to the final one.
    if (!profile) return mode == Mode::Automatic || mode == Mode::Automatic_Final;
    // The mode is tested too, because automatic choice can land on this same profile without it
    // having been forced.
    return mode == Mode::Manual && manager->GetActualProfile() == profile;
}

void PerformanceProfileButtonDebug::OnProfileChanged()
{
    // Drives red and blue together: 0 leaves pure green for the choice in force, 1 gives white.
    const float x = IsInForce() ? 0.0f : 1.0f;
    if (background) background->SetColor({x, 1.0f, x, 1.0f});
}

void PerformanceProfileButtonDebug::SetProfileDebug()
{
    PerformanceManager* manager = PerformanceManager::instance();
    if (!profile || !manager) return;
    const int index = ProfileButtonTableIndex(*manager, *profile);
    manager->StopMeasurement();
    manager->SetManualProfile(index);
    // The first two rows never lead to a download offer. Row 2 does, unless the HD bundles are
    // already downloaded.
    if (index <= 1 || DeliveryLoader::hdBundlesDownloaded) return;
    UIBundleDownloadMenuPopup::OfferForProfileOnHold(index);
}

void PerformanceProfileButtonDebug::SetProfileAuto()
{
    if (PerformanceManager* manager = PerformanceManager::instance()) manager->ResetMeasurement();
}
