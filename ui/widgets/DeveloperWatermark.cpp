/*
 * Builds a rich-text summary of the analytics flags and puts it in a panel that starts closed. The
 * text is written at start and again each time the button opens the panel, so it shows the flags
 * as they were then; an open panel follows later changes only if RefreshInfo is called.
 */
#include "ui/widgets/DeveloperWatermark.h"

#include "frame/analytics/ManagerAnalytics.h"
#include "platform/engine.h"

namespace {

// Makes one entry of name and value, green for true and red for false. The colour tag opened here
// is closed by the caller's boldClose, which therefore has to carry both closing tags.
std::string Flag(const char* name, bool value, const char* boldOpen, const char* boldClose)
{
    const std::string colour = value ? "green" : "red";
    return std::string(name) + ":" + boldOpen + "<color=" + colour + ">" + (value ? "True" : "False") + boldClose;
}

}  // namespace

std::string DeveloperWatermark::InfoText(const std::string& version, bool sendsMetrics, bool debugMetrics,
                                         bool validCountry, bool payingUser, bool onlyEssentialMetrics)
{
    const std::string status = sendsMetrics ? "SENDING METRICS" : "NOT SENDING METRICS";
    const std::string colour = sendsMetrics ? "green" : "red";
    std::string info = "v" + version + " | <b><color=" + colour + ">" + status + "</color></b> \nAmplitude project: <b>" +
                       (debugMetrics ? " TestProject" : "Production") + "</b>";
    info += "\n";
    info += Flag("validCountry", validCountry, "<b>", "</color></b> ");
    info += Flag("payingUser", payingUser, "<b>", "</color></b> ");
    // This one's tags close crosswise, as the overlay has always written them.
    info += "DebugMetrics:<color=" + std::string(debugMetrics ? "green" : "red") + "><b>" + (debugMetrics ? "True" : "False") +
            "</color></b>";
    info += "\nEvents: <b>" + std::string(onlyEssentialMetrics ? "Only Essentials" : "All") + "</b>";
    return info;
}

void DeveloperWatermark::Start()
{
    if (infoPanel) infoPanel->SetActive(false);
    RefreshInfo();
}

void DeveloperWatermark::Pressed_Button()
{
    if (!infoPanel) return;
    if (!infoPanel->activeSelf()) {
        // Refreshed before the panel becomes visible, so it doesn't open with old flags.
        RefreshInfo();
        infoPanel->SetActive(true);
        return;
    }
    infoPanel->SetActive(false);
}

void DeveloperWatermark::RefreshInfo()
{
    const ManagerAnalytics* analytics = ManagerAnalytics::instance();
    // Without the manager or the label, the text stays as it was.
    if (!analytics || !txtInfo) return;
    txtInfo->SetText(InfoText(engine().settings().versionText, analytics->SendsMetrics(), analytics->debugMetrics,
                              analytics->isValidCountry, analytics->isPayingUser, analytics->onlyEssentialMetrics));
}
