// The in-process ads network as the app builds it: per-unit behaviour from ads_settings.json, and one JSON line of
// ads_log.jsonl for each load, show and ad event.
#include <gtest/gtest.h>

#include "platform/ads.h"
#include "platform/files.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/main_thread.h"
#include "platform/support/temp_folder.h"

namespace {
// Runs the ads network on a clock that moves only when a test says so, which makes delays exact
// and fast. Open reads the settings and builds the network, Run advances the clock and drains the
// queue so that due callbacks fire, and LogLines reads back what was written. Open must come
// first. The queue and the logger are declared before the network, so they are destroyed after it.
struct NetworkFixture {
    TempFolder data;
    MainThreadQueue mainThread;
    Logger log;
    double now = 0.0;
    std::unique_ptr<LocalAdsNetwork> network;

    void Open(const std::string& settingsText)
    {
        // With no settings text the file is not created, which exercises the built-in defaults.
        if (!settingsText.empty()) Files::WriteAllText(data / "ads_settings.json", settingsText);
        LocalAdsSettingsRead read = ReadLocalAdsSettings(data.path());
        ASSERT_EQ(read.error, "");
        // The network reads this fixture's clock through the captured pointer, so the fixture must
        // not be moved or copied once opened. The clock has to be set before the settings are
        // handed over.
        read.settings.realSeconds = [this] { return now; };
        network = MakeLocalAdsNetwork(mainThread, log, std::move(read.settings));
    }
    void Run(double seconds)
    {
        // Time moves in steps of 0.1, so work queued by one callback can run at a later step. The
        // last drain covers the end time itself, which the loop does not reach.
        for (double end = now + seconds; now < end; now += 0.1) mainThread.Drain();
        mainThread.Drain();
    }
    // "kind format unit placement outcome" per line of the log.
    std::vector<std::string> LogLines() const
    {
        std::vector<std::string> lines;
        const TextRead text = Files::ReadAllText(data / "ads_log.jsonl");
        if (!text.value) return lines;
        std::size_t start = 0;
        // A line counts once its newline is written, so an unfinished last line is left out.
        for (std::size_t end = text.value->find('\n'); end != std::string::npos; end = text.value->find('\n', start)) {
            const JsonParse line = JsonValue::Parse(text.value->substr(start, end - start));
            start = end + 1;
            // A bad line replaces the whole result with a short reason, which then appears in the
            // failed comparison of the calling test.
            if (!line.value) return {"not JSON"};
            std::string joined;
            // All five keys must be present in a log line, even when a value is empty. An empty
            // placement leaves two spaces in a row, as in "Common  requested".
            for (const char* key : {"kind", "format", "unit", "placement", "outcome"})
                joined += (joined.empty() ? "" : " ") + line.value->Find(key)->AsString();
            if (!line.value->Find("time")->IsNumber()) return {"no time"};
            const JsonValue* extras = line.value->Find("extras");
            if (!extras || extras->type() != JsonValue::Type::Object) return {"no extras"};
            lines.push_back(joined);
        }
        return lines;
    }
};
}  // namespace

// Without a settings file an ad fills after half a second and a shown one closes after two.
TEST(LocalAdsSettings, TheDefaultsFillAfterHalfASecondAndCloseAfterTwoAndEverythingIsLogged)
{
    NetworkFixture fixture;
    fixture.Open("");
    bool filled = false, closed = false;
    fixture.network->Load(AdFormat::Interstitial, "Common", {}, [&](const AdError* error) { filled = !error; });
    // 0.3 seconds is short of the 0.5 second latency, and the second run brings the total to about
    // 0.6. The show is tested likewise, at 1.8 and then 2.2 seconds around its two. The margins
    // keep rounding in the clock steps from deciding the result.
    fixture.Run(0.3);
    EXPECT_FALSE(filled);
    fixture.Run(0.3);
    ASSERT_TRUE(filled);
    AdShowCallbacks callbacks;
    callbacks.placement = "i_garage";
    callbacks.closed = [&] { closed = true; };
    fixture.network->Show(AdFormat::Interstitial, "Common", std::move(callbacks));
    fixture.Run(1.8);
    EXPECT_FALSE(closed);
    fixture.Run(0.4);
    EXPECT_TRUE(closed);
    EXPECT_EQ(fixture.LogLines(), (std::vector<std::string>{"load interstitial Common  requested",
                                                            "loaded interstitial Common  filled",
                                                            "show interstitial Common i_garage shown",
                                                            "opened interstitial Common i_garage opened",
                                                            "impression interstitial Common i_garage impression",
                                                            "closed interstitial Common i_garage closed"}));
}

TEST(LocalAdsSettings, EachUnitFillsFailsOrRefusesToShowAsItsSettingsSay)
{
    NetworkFixture fixture;
    // Common has no entry and takes the default. The other units override one setting and still
    // inherit the zero latency; with the built-in 0.5 seconds they could not answer within the 0.1
    // second run.
    fixture.Open(R"({"default":{"loadLatencySeconds":0},"units":{"Countdown":{"fillRate":0},)"
                 R"("Broken":{"failure":"load"},"Shy":{"failure":"show"}}})");
    std::map<std::string, std::string> answers;
    for (const char* unit : {"Common", "Countdown", "Broken", "Shy"}) {
        // The unit pointer is captured by value because the loop variable changes before the
        // callbacks run, and the literals it points to last for the whole program.
        fixture.network->Load(AdFormat::Interstitial, unit, {}, [&answers, unit](const AdError* error) {
            answers[unit] = error ? error->message : "filled";
        });
    }
    fixture.Run(0.1);
    EXPECT_EQ(answers, (std::map<std::string, std::string>{
                           {"Common", "filled"}, {"Countdown", "No fill."}, {"Broken", "Network error."}, {"Shy", "filled"}}));
    std::string failure;
    AdShowCallbacks callbacks;
    callbacks.failedToShow = [&](const AdError& error) { failure = error.message; };
    fixture.network->Show(AdFormat::Interstitial, "Shy", std::move(callbacks));
    fixture.Run(0.1);
    EXPECT_EQ(failure, "The ad failed to show.");
    // A failed show uses up the loaded ad, so the unit must be loaded again before another try.
    EXPECT_FALSE(fixture.network->IsLoaded(AdFormat::Interstitial, "Shy"));
    const std::vector<std::string> lines = fixture.LogLines();
    // Four requests come first, then four answers in the same order, then two lines for the failed
    // show. That puts Countdown at index 5 and Broken at 6.
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[5], "load_failed interstitial Countdown  No fill.");
    EXPECT_EQ(lines[6], "load_failed interstitial Broken  Network error.");
    EXPECT_EQ(lines[8], "show interstitial Shy  failed");
    EXPECT_EQ(lines[9], "show_failed interstitial Shy  The ad failed to show.");
}

TEST(LocalAdsSettings, ABannerStaysLoadedWhileShownUntilHidden)
{
    NetworkFixture fixture;
    fixture.Open(R"({"default":{"loadLatencySeconds":0,"showSeconds":1}})");
    // A load may be given no callback; the log and IsLoaded still tell its result.
    fixture.network->Load(AdFormat::Banner, "Common", {}, nullptr);
    fixture.Run(0.1);
    fixture.network->Show(AdFormat::Banner, "Common", {});
    // Showing a banner that is already up adds no second shown or impression line to the log.
    fixture.network->Show(AdFormat::Banner, "Common", {});
    // Two seconds exceed showSeconds, yet the banner stays: that setting does not close banners,
    // and Hide has to be called.
    fixture.Run(2.0);
    EXPECT_TRUE(fixture.network->IsLoaded(AdFormat::Banner, "Common"));
    fixture.network->Hide(AdFormat::Banner, "Common");
    EXPECT_EQ(fixture.LogLines(), (std::vector<std::string>{"load banner Common  requested", "loaded banner Common  filled",
                                                            "banner_shown banner Common  shown",
                                                            "impression banner Common  impression",
                                                            "banner_hidden banner Common  hidden"}));
}

TEST(LocalAdsSettings, ABadSettingsFileNamesTheEntryAndKeepsTheDefaults)
{
    TempFolder data;
    struct Case { const char* text; const char* error; };
    // The three cases fail at different levels: a wrong type inside a unit, an unknown word in the
    // default entry, and valid JSON whose top level is an array.
    const Case cases[] = {{R"({"units":{"Common":{"fillRate":"all"}}})", "units.Common fillRate is not a number"},
                          {R"({"default":{"failure":"sometimes"}})", "default failure is not"},
                          {"[1,2]", "not a JSON object"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Files::WriteAllText(data / "ads_settings.json", c.text);
        const LocalAdsSettingsRead read = ReadLocalAdsSettings(data.path());
        EXPECT_NE(read.error.find("ads_settings.json"), std::string::npos);
        EXPECT_NE(read.error.find(c.error), std::string::npos) << read.error;
        // After an error the settings are the built-in ones as a whole. The first case names the
        // unit Common, but no half-read entry for it may remain.
        EXPECT_EQ(read.settings.loadLatencySeconds, 0.5);
        EXPECT_EQ(read.settings.showSeconds, 2.0);
        EXPECT_TRUE(read.settings.units.empty());
    }
}
