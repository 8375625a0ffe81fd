// The old-version store: its file, its entry forms and the migration decision.
#include <gtest/gtest.h>

#include "RecordOwner.h"
#include "SaveGameRun.h"
#include "platform/support/temp_folder.h"
#include "playerdata/ApplicationData_Persistent.h"
#include "playerdata/SaveFileWriter.h"

namespace {
// Each run reads the store, as the save manager's load does.
struct StoreRun : SaveGameRun {
    // The base sets up the run before the store is loaded. The entries are static, so this load is
    // what makes a new run start from the file rather than from what the previous run left in
    // memory.
    explicit StoreRun(const std::string& dataDir) : SaveGameRun(dataDir) { ZAV_ObscuredPrefs::Legacy4LoadGame(); }
};

// The result is dereferenced without a check, so a save must have written the file before this is
// called.
std::string StoreText(const StoreRun& run)
{
    return *Files::ReadAllText(run.StorePath()).value;
}
}  // namespace

TEST(ZAV_ObscuredPrefs, TheFileHasThePreferenceLayoutWithMarkupEscaped)
{
    TempFolder data;
    {
        // The inner scope ends the first run before the second one starts on the same folder, so
        // the values checked afterwards come from the file.
        StoreRun run(data.path());
        // The last argument false stores the entry unprotected, which lets the test compare the
        // file's text literally.
        ZAV_ObscuredPrefs::SetInt("keyMetersDrove", 12, false);
        ZAV_ObscuredPrefs::SetString("note", "a<b&c", false);
        ZAV_ObscuredPrefs::SetString("say \"hi\" & 'bye'", "x>y", false);
        ZAV_ObscuredPrefs::Legacy4SaveGame();
        // Numbers are written as string elements too. Quotes and apostrophes are escaped as well
        // as the angle brackets and the ampersand, because a key sits inside an attribute and a
        // bare quote would end it early.
        EXPECT_EQ(StoreText(run),
                  "<?xml version='1.0' encoding='utf-8' standalone='yes' ?><map>"
                  "<string name=\"keyMetersDrove\">12</string>\n"
                  "<string name=\"note\">a&lt;b&amp;c</string>\n"
                  "<string name=\"say &quot;hi&quot; &amp; &apos;bye&apos;\">x&gt;y</string>\n"
                  "</map>");
    }
    StoreRun run(data.path());
    // The count would reveal an entry that was lost or split by a wrongly read escape, which the
    // single lookups below might not.
    EXPECT_EQ(ZAV_ObscuredPrefs::Legacy4PlayerPrefKeys.size(), 3u) << "the file read back whole";
    EXPECT_EQ(ZAV_ObscuredPrefs::GetString("note", false), "a<b&c");
    EXPECT_EQ(ZAV_ObscuredPrefs::GetString("say \"hi\" & 'bye'", false), "x>y");
    EXPECT_EQ(ZAV_ObscuredPrefs::GetInt("keyMetersDrove", false), 12);
}

TEST(ZAV_ObscuredPrefs, AFileWithoutEscapesFromAnOlderVersionReadsTheSame)
{
    TempFolder data;
    ASSERT_TRUE(Files::CreateDirectory(data / "shared_prefs"));
    // The file is written by hand with a UTF-8 byte order mark in front and the key `a` twice.
    // Reading has to skip the mark and accept the duplicate.
    ASSERT_TRUE(Files::WriteAllText(data / "shared_prefs/com.zav.racing.xml",
                                    "\xEF\xBB\xBF<?xml version='1.0' encoding='utf-8' standalone='yes' ?><map>"
                                    "<string name=\"starterlocaltime\">5249</string>\n"
                                    "<string name=\"a\">1</string>\n<string name=\"a\">2</string>\n</map>"));
    StoreRun run(data.path());
    EXPECT_EQ(ZAV_ObscuredPrefs::GetLong("starterlocaltime", false), 5249);
    EXPECT_EQ(ZAV_ObscuredPrefs::GetInt("a", false), 2) << "a later duplicate replaces the earlier";
}

TEST(ZAV_ObscuredPrefs, AnUnreadableFileGivesAnEmptyStore)
{
    TempFolder data;
    ASSERT_TRUE(Files::CreateDirectory(data / "shared_prefs"));
    // The text breaks off inside an entry. The value 1 is already readable at that point, yet the
    // store drops everything instead of keeping a partial result.
    ASSERT_TRUE(Files::WriteAllText(data / "shared_prefs/com.zav.racing.xml", "<map><string name=\"a\">1"));
    StoreRun run(data.path());
    EXPECT_TRUE(ZAV_ObscuredPrefs::Legacy4PlayerPrefKeys.empty());
    EXPECT_TRUE(run.harness->log().Contains("Error reading xml. Probably empty.\n"));
}

TEST(ZAV_ObscuredPrefs, AFaultBeforeTheRenameLeavesThePreviousFileWhole)
{
    TempFolder data;
    {
        StoreRun run(data.path());
        ZAV_ObscuredPrefs::SetInt("gen", 1, true);
        ZAV_ObscuredPrefs::Legacy4SaveGame();
        // The value 2 is set in memory and never saved, so the real file still says 1 when the
        // first run ends.
        ZAV_ObscuredPrefs::SetInt("gen", 2, true);
        const std::string next = ZAV_ObscuredPrefs::FileText();
        // Half of the next text goes to the temporary path, which is the state left when writing
        // stops before the rename. The real file is not touched.
        ASSERT_TRUE(SaveFileWriter::WriteTemporary(ZAV_ObscuredPrefs::filePath_temp,
                                                   AsByteView(std::string_view(next).substr(0, next.size() / 2))));
    }
    {
        StoreRun run(data.path());
        // The new run reads 1: neither the unsaved 2 nor the broken temporary file has any
        // influence.
        EXPECT_EQ(ZAV_ObscuredPrefs::GetInt("gen", true), 1);
        ZAV_ObscuredPrefs::SetInt("gen", 3, true);
        ZAV_ObscuredPrefs::Legacy4SaveGame();
        // A leftover temporary file must not block the next save. It is overwritten and then
        // renamed, so none remains.
        EXPECT_FALSE(Files::Exists(ZAV_ObscuredPrefs::filePath_temp));
    }
    StoreRun run(data.path());
    EXPECT_EQ(ZAV_ObscuredPrefs::GetInt("gen", true), 3);
}

TEST(ZAV_ObscuredPrefs, EntriesKeepTheirFormWithOrWithoutProtection)
{
    TempFolder data;
    StoreRun run(data.path());
    ZAV_ObscuredPrefs::SetInt("coins", 70, true);
    ZAV_ObscuredPrefs::SetBool("flag", true, false);
    ZAV_ObscuredPrefs::SetFloat("ratio", 0.25f, false);
    // 1 shifted left by 40 is 1099511627776, which does not fit in 32 bits and so shows that the
    // long form is not narrowed.
    ZAV_ObscuredPrefs::SetLong("big", 1LL << 40, false);
    EXPECT_EQ(ZAV_ObscuredPrefs::GetInt("coins", true), 70);
    ZAV_ObscuredPrefs::Legacy4SaveGame();
    const std::string text = StoreText(run);
    EXPECT_EQ(text.find("coins"), std::string::npos) << "a protected key is not in clear";
    EXPECT_NE(text.find("<string name=\"flag\">True</string>"), std::string::npos);
    EXPECT_NE(text.find("<string name=\"ratio\">0.25</string>"), std::string::npos);
    EXPECT_NE(text.find("<string name=\"big\">1099511627776</string>"), std::string::npos);

    // `HasKey` takes no protection argument and looks for both forms: `coins` is stored protected
    // and `flag` in clear.
    EXPECT_TRUE(ZAV_ObscuredPrefs::HasKey("coins"));
    EXPECT_TRUE(ZAV_ObscuredPrefs::HasKey("flag"));
    // The third argument is a default of 5, but neither a missing entry nor unreadable text
    // returns it. Callers cannot use it to tell absence from a stored 0.
    EXPECT_EQ(ZAV_ObscuredPrefs::GetInt("missing", true, 5), 0) << "a missing entry is 0 whatever the default";
    EXPECT_EQ(ZAV_ObscuredPrefs::GetInt("flag", false, 5), 0) << "text that is no number reads as 0";
    // `coins` now exists twice, protected from the start of the test and in clear from this line.
    // One `DeleteKey` has to remove both, otherwise `HasKey` would still find the other.
    ZAV_ObscuredPrefs::SetString("coins", "70", false);
    ZAV_ObscuredPrefs::DeleteKey("coins");
    EXPECT_FALSE(ZAV_ObscuredPrefs::HasKey("coins")) << "both forms are deleted";
}

TEST(ZAV_ObscuredPrefs, OnlyAStoreSavedLaterThanTheSaveFilesMigrates)
{
    // The first two flags say which files exist before the run starts; the last is the decision
    // expected from them.
    struct Case { const char* name; bool store; bool applicationRecord; bool migrates; };
    const Case cases[] = {
        {"no store", false, false, false},
        {"a store and no application record", true, false, true},
        {"a store later than the application record", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder data;
        if (c.store) {
            // The store is written by a run of its own that ends before the deciding run starts,
            // so the decision rests on files.
            StoreRun run(data.path());
            ZAV_ObscuredPrefs::SetString(ZAV_ObscuredPrefs::kManagerTimeKey,
                                         DateTimeText::ToSaveText(DateTime(2020, 3, 4, 5, 6, 7)), true);
            ZAV_ObscuredPrefs::Legacy4SaveGame();
        }
        if (c.applicationRecord) {
            DAO_ApplicationData application;
            // The record says 2019 and the store says 2020, so the store is later and migrates
            // even though a record exists.
            application.lastDateTime.SetDateTime(DateTime(2019, 1, 1));
            ASSERT_TRUE(Files::CreateDirectory(data / "files"));
            ASSERT_TRUE(Files::WriteAllBytes(data / "files/DAO_ApplicationData_.txt", EncipheredRecord(application)));
        }
        SaveGameRun run(data.path());
        run.Start();
        EXPECT_EQ(ZAV_ObscuredPrefs::ShouldLoadFromLegacy4(), c.migrates);
        // Emptying the store's time would change a fresh comparison in the migrating cases. The
        // same answer as before shows that the first decision is remembered for the run.
        ZAV_ObscuredPrefs::SetString(ZAV_ObscuredPrefs::kManagerTimeKey, "", true);
        EXPECT_EQ(ZAV_ObscuredPrefs::ShouldLoadFromLegacy4(), c.migrates) << "decided once per run";
    }
}

// The dates of the migration decision are written as invariant text: the device's culture changing between
// two runs makes no difference, while the culture text of older versions still reads.
TEST(ZAV_ObscuredPrefs, AfterASaveNoLaterRunMigratesWhateverTheCulture)
{
    TempFolder data;
    {
        SaveGameRun run(data.path());
        run.culture.SetCurrent(Culture("en-US"));
        run.Start();
        run.Consent();
        RecordOwner<ApplicationData_Persistent> application;
        // 5 November is a useful date here: with day and month exchanged it would become 11 May
        // and still be valid, so a culture mix-up would show as a wrong date instead of an error.
        application.record().SetLastTime(DateTime(2024, 11, 5, 13, 14, 15));
        run.SaveNow();
    }
    for (const char* culture : {"de-DE", "en-US", ""}) {
        SCOPED_TRACE(culture);
        SaveGameRun run(data.path());
        run.culture.SetCurrent(Culture(culture));
        run.Start();
        EXPECT_EQ(ZAV_ObscuredPrefs::GetLegacy4Date(), DateTime(2024, 11, 5, 13, 14, 15));
        // One save wrote both dates, so they are equal. The store is then not later than the save
        // files, and no migration follows.
        EXPECT_EQ(ZAV_ObscuredPrefs::GetCurrent2018Date(), ZAV_ObscuredPrefs::GetLegacy4Date());
        EXPECT_FALSE(ZAV_ObscuredPrefs::ShouldLoadFromLegacy4()) << "no spurious import";
    }
}

TEST(ZAV_ObscuredPrefs, AnOldVersionsCultureDateStillReads)
{
    TempFolder data;
    StoreRun run(data.path());
    struct Case { const char* culture; const char* text; };
    // All three texts mean the same moment, each in the form of the culture beside it. The culture
    // must be set before the date is read, because the order of day and month depends on it.
    const Case cases[] = {{"de-DE", "05.11.2018 13:14:15"}, {"en-US", "11/5/2018 1:14:15 PM"},
                          {"", "11/05/2018 13:14:15"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.culture);
        run.culture.SetCurrent(Culture(c.culture));
        ZAV_ObscuredPrefs::SetString(ZAV_ObscuredPrefs::kManagerTimeKey, c.text, true);
        EXPECT_EQ(ZAV_ObscuredPrefs::GetLegacy4Date(), DateTime(2018, 11, 5, 13, 14, 15));
    }
    ZAV_ObscuredPrefs::SetString(ZAV_ObscuredPrefs::kManagerTimeKey, "no date", true);
    // Text that is no date does not fail. It gives a moment 100 seconds after the smallest date,
    // which is earlier than any real save time.
    EXPECT_EQ(ZAV_ObscuredPrefs::GetLegacy4Date(), DateTime::MinValue().AddSeconds(100));
}

TEST(ZAV_ObscuredPrefs, RemovingTheFileKeepsTheEntriesForTheNextSave)
{
    TempFolder data;
    StoreRun run(data.path());
    ZAV_ObscuredPrefs::SetInt("gen", 1, false);
    ZAV_ObscuredPrefs::Legacy4SaveGame();
    // Removal deletes the file and leaves the entries in memory, so the next save writes it again
    // without any new `Set` call.
    ZAV_ObscuredPrefs::RemoveLegacy4SaveGame();
    EXPECT_FALSE(Files::Exists(run.StorePath()));
    EXPECT_EQ(ZAV_ObscuredPrefs::GetInt("gen", false), 1);
    ZAV_ObscuredPrefs::Legacy4SaveGame();
    EXPECT_TRUE(Files::Exists(run.StorePath()));
}
