// When the desktop shows a push notification: only while the window lacks focus, and a desktop without a session
// bus is reported once for the run, not once per message.
#include <gtest/gtest.h>

#include "platform/desktop_notifications.h"
#include "platform/log.h"
#include "platform/push.h"

namespace {

// Stands in for the desktop. The display takes ownership of the sink, so the sink writes to the
// test's own variables by reference, where they can be read afterwards.
struct RecordingSink final : DesktopNotificationSink {
    RecordingSink(std::string whyNot, std::vector<std::string>& shown, int& connects)
        : whyNot(std::move(whyNot)), shown(shown), connects(connects) {}
    std::string Connect() override
    {
        ++connects;
        // An empty text means connected; any other is the reason why not.
        return whyNot;
    }
    bool Send(const PushNotification& notification) override
    {
        shown.push_back(notification.title);
        return true;
    }
    std::string whyNot;
    std::vector<std::string>& shown;
    int& connects;
};

int WarningsIn(const Logger& log)
{
    int count = 0;
    // Each comparison adds 0 or 1, so an entry counts once however often it holds the phrase.
    for (const LogEntry& entry : log.Recent()) count += entry.message.find("Desktop notifications are off") != std::string::npos;
    return count;
}

TEST(DesktopNotifications, ShowsOnlyWithoutFocusAndReportsAMissingBusOnce)
{
    struct Case {
        const char* name;
        std::string whyNot;   // empty: the desktop's service is there
        std::vector<bool> focusedAtEach;
        std::vector<bool> shownAtEach;
        std::vector<std::string> onDesktop;
        int connects;
        int warnings;
    };
    // With focus throughout, the sink is not even connected. In the second case m1 falls in the
    // focused moment, so m0 and m2 are shown over a single connection. Without a bus, three
    // messages make one attempt and one warning: the failure is remembered and not tried again.
    const std::vector<Case> cases = {
        {"a focused window leaves the desktop alone", "", {true, true}, {false, false}, {}, 0, 0},
        {"focus lost, then back", "", {false, true, false}, {true, false, true}, {"m0", "m2"}, 1, 0},
        {"no session bus", "no session bus", {false, false, false}, {false, false, false}, {}, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Logger log;
        std::vector<std::string> onDesktop;
        int connects = 0;
        std::size_t at = 0;
        // The focus check reads at by reference, so its answer follows the loop below. That is why
        // at is declared before the display and the loop does not declare its own.
        DesktopNotifications display(log, [&] { return c.focusedAtEach[at]; },
                                     std::make_unique<RecordingSink>(c.whyNot, onDesktop, connects));
        for (at = 0; at < c.focusedAtEach.size(); ++at) {
            EXPECT_EQ(display.Show(PushNotification{"m" + std::to_string(at), "body"}), c.shownAtEach[at]) << "message " << at;
        }
        EXPECT_EQ(onDesktop, c.onDesktop);
        EXPECT_EQ(connects, c.connects);
        EXPECT_EQ(WarningsIn(log), c.warnings);
    }
}

}  // namespace
