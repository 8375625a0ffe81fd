/*
 * Checks that ProtectedPrefs keeps names and values out of the file as clear text, gives them back
 * unchanged, and falls back to a default where an entry cannot be read. Tests of the whole path
 * write through one object and read through another on the same file, so the file is what links
 * them. Others call PrefsCipher directly to change one thing at a time: the key name, the type,
 * the cipher key or the stored text. The cipher settings must match between writing and reading.
 */
#include <gtest/gtest.h>

#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/support/temp_folder.h"

namespace {
// Test-only cipher settings; the game's come from its settings.
constexpr DesBlock kKey = {0x13, 0x34, 0x57, 0x79, 0x9B, 0xBC, 0xDF, 0xF1};
constexpr DesBlock kIv = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};
// Used with the same kIv as kKey, so a failed read comes from the key alone.
constexpr DesBlock kOtherKey = {0x0E, 0x32, 0x92, 0x32, 0xEA, 0x6D, 0x0D, 0x73};

// path is built from temp, so temp has to stay declared before it.
struct ProtectedFixture : testing::Test {
    ProtectedFixture() { log.SetHandler(nullptr); }
    TempFolder temp;
    std::string path = temp / "protected.json";
    Logger log;
};
}  // namespace

TEST_F(ProtectedFixture, EveryTypeRoundTripsThroughAFileWithNoClearText)
{
    {
        // This object is gone before the file is read below, so the second one can only get its
        // values from disk.
        ProtectedPrefs prefs(path, kKey, kIv, log);
        prefs.SetInt("COPPA_KEY_INT", -42);
        prefs.SetLong("LONG_SECRET_KEY", 638000000000000123);
        prefs.SetFloat("FLOAT_SECRET_KEY", 3.25f);
        prefs.SetBool("COPPA_KEY", true);
        prefs.SetString("STRING_SECRET_KEY", "visible-secret-value");
        EXPECT_TRUE(prefs.HasKey("COPPA_KEY"));
    }
    const std::string file = *Files::ReadAllText(path).value;
    // Two fragments cover the key names and the rest the values. The bool is left out, having no
    // telling text to search for.
    for (const char* clear : {"COPPA", "SECRET", "visible", "-42", "638000000000000123", "3.25"})
        EXPECT_EQ(file.find(clear), std::string::npos) << clear << " in " << file;

    ProtectedPrefs prefs(path, kKey, kIv, log);
    EXPECT_EQ(prefs.GetInt("COPPA_KEY_INT"), -42);
    EXPECT_EQ(prefs.GetLong("LONG_SECRET_KEY"), 638000000000000123);
    EXPECT_EQ(prefs.GetFloat("FLOAT_SECRET_KEY"), 3.25f);
    EXPECT_TRUE(prefs.GetBool("COPPA_KEY"));
    EXPECT_EQ(prefs.GetString("STRING_SECRET_KEY"), "visible-secret-value");
    prefs.DeleteKey("COPPA_KEY");
    EXPECT_FALSE(prefs.HasKey("COPPA_KEY"));
    // With no default passed, a deleted bool reads as false.
    EXPECT_FALSE(prefs.GetBool("COPPA_KEY"));
}

TEST_F(ProtectedFixture, UnreadableEntriesGiveTheDefault)
{
    {
        ProtectedPrefs prefs(path, kKey, kIv, log);
        prefs.SetInt("count", 5);
    }
    ProtectedPrefs otherKey(path, kOtherKey, kIv, log);
    // The default -1 differs from the stored 5, which tells a fallback from a real read.
    EXPECT_EQ(otherKey.GetInt("count", -1), -1);

    const PrefsCipher& cipher = otherKey.cipher();
    const std::string sealed = cipher.EncipherInt("count", 5);
    // The control: sealed reads well under its own name and type, so each -1 below comes from the
    // one thing changed.
    EXPECT_EQ(cipher.DecipherInt("count", sealed, -1), 5);
    EXPECT_EQ(cipher.DecipherInt("other", sealed, -1), -1) << "a value copied under another key";
    EXPECT_EQ(cipher.DecipherLong("count", sealed, -1), -1) << "read as another type";
    EXPECT_EQ(cipher.DecipherInt("count", "not base64!", -1), -1);
    // Eight base64 characters hold at most 6 bytes, less than one 8-byte cipher block.
    EXPECT_EQ(cipher.DecipherInt("count", sealed.substr(0, 8), -1), -1) << "cut short";
    EXPECT_EQ(cipher.DecipherString("count", "", "d"), "d");
}

TEST_F(ProtectedFixture, WhyABoolCannotBeReadIsTold)
{
    const PrefsCipher cipher(kKey, kIv);
    const PrefsCipher otherKey(kOtherKey, kIv);
    // An empty problem means the value can be read, whether it is true or false.
    struct Case { const char* name; std::string stored; std::string problem; };
    const Case cases[] = {
        {"true", cipher.EncipherBool("COPPA_KEY", true), ""},
        {"false", cipher.EncipherBool("COPPA_KEY", false), ""},
        {"not base64", "not base64!", "is not base64"},
        {"another key's value", cipher.EncipherBool("OTHER_KEY", true), "belongs to another key or is of another type"},
        {"a text under the key", cipher.EncipherString("COPPA_KEY", "1"), "belongs to another key or is of another type"},
        {"another cipher key", otherKey.EncipherBool("COPPA_KEY", true), "does not decipher"},
    };
    for (const Case& c : cases) EXPECT_EQ(cipher.BoolProblem("COPPA_KEY", c.stored), c.problem) << c.name;

    ProtectedPrefs prefs(path, kKey, kIv, log);
    EXPECT_EQ(prefs.BoolProblem("COPPA_KEY"), "") << "a missing key is no problem";
    // The key now exists but holds an int, so the answer moves from no problem to a wrong type.
    prefs.SetInt("COPPA_KEY", 1);
    EXPECT_EQ(prefs.BoolProblem("COPPA_KEY"), "belongs to another key or is of another type");
}

TEST_F(ProtectedFixture, KeyFormsAreStableAndDistinct)
{
    const PrefsCipher cipher(kKey, kIv);
    // A name must encipher to the same text each time, or a later lookup could not match the
    // stored entry.
    EXPECT_EQ(cipher.EncipherKey("COPPA_KEY"), cipher.EncipherKey("COPPA_KEY"));
    EXPECT_NE(cipher.EncipherKey("COPPA_KEY"), cipher.EncipherKey("COPPA_KEY2"));
    EXPECT_EQ(cipher.EncipherKey("COPPA_KEY").find_first_of("<>&\"'"), std::string::npos)
        << "the forms are safe inside XML";
}
