/*
 * Checks where a setting gets its value, when it writes it back and how bad values and failed
 * writes are reported. A setting takes its text from the INI file, or its default if the key is
 * missing, when it is constructed. Changes stay pending until write-back is switched on or the
 * setting is destroyed, so many tests end a block before they read the file. Number settings add a
 * range check on top, and all live settings form one chain.
 */
#include "WexSetting.h"
#include "WexFloatSetting.h"
#include "WexIniFileSystem.h"
#include "WexTest.h"
#include "WexTraceCapture.h"

#include <gmock/gmock.h>

#include <climits>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace
{
// Shared by the whole file because the callback is a plain function without state; a test that
// uses it must first set it to 0.
int MODULE_CallbackCount = 0;

void CountCall(CWexSetting*)
{
    ++MODULE_CallbackCount;
}

// The search resumes one character after the last match began, so overlapping matches count too:
// "aa" occurs twice in "aaa".
int CountOf(const std::string& a_Text, const std::string& a_Part)
{
    int count = 0;
    for (size_t at = a_Text.find(a_Part); at != std::string::npos; at = a_Text.find(a_Part, at + 1))
        ++count;
    return count;
}

class WexSettingTest : public CWexTest
{
protected:
    std::string File(const char* a_Name) const { return m_Game.ReadFile(a_Name).value_or("<none>"); }
    std::string ErrorLog() const { return File("ZephError01.log"); }
};
} // namespace

TEST_F(WexSettingTest, AMissingKeyIsWrittenWithItsDefaultOnceWriteBackIsOn)
{
    CWexSetting setting("Count", "Game", 5, ".\\game.ini");
    EXPECT_EQ(setting.GetInt(), 5);
    EXPECT_FALSE(m_Game.Exists("game.ini"));

    // Switching write-back on writes the pending default at once, without waiting for the
    // destructor.
    setting.SetWriteBack(true);
    EXPECT_THAT(File("game.ini"), HasSubstr("Count=5"));
}

TEST_F(WexSettingTest, AKeyThatIsPresentIsNeverRewritten)
{
    // The spaces around the equals sign are deliberate: a written line has the form Count=5, so
    // even rewriting the same value would change the text.
    const std::string contents = "[Game]\nCount = 7\n";
    m_Game.WriteFile("game.ini", contents);
    {
        CWexSetting setting("Count", "Game", 5, ".\\game.ini");
        setting.SetWriteBack(true);
        EXPECT_EQ(setting.GetInt(), 7);
        EXPECT_TRUE(static_cast<bool>(setting));
    }
    EXPECT_EQ(File("game.ini"), contents);
}

// Write-back is never switched on here; the destructor alone writes the pending value.
TEST_F(WexSettingTest, APendingValueIsWrittenAtDestruction)
{
    {
        CWexSetting setting("Name", "Game", "first", ".\\game.ini");
        EXPECT_EQ(setting.SetValue("second"), CWexSetting::AV_STORED);
        EXPECT_FALSE(m_Game.Exists("game.ini"));
    }
    EXPECT_THAT(File("game.ini"), HasSubstr("Name=second"));
}

TEST_F(WexSettingTest, AWriteAlsoChangesTheParsedCopy)
{
    m_Game.WriteFile("game.ini", "[Game]\nName=old\n");
    CWexSetting setting("Name", "Game", "", ".\\game.ini");
    // The default is empty, yet the key must still be added: a missing key differs from a key with
    // an empty value.
    CWexSetting absent("Absent", "Game", "", ".\\game.ini");
    setting.SetWriteBack(true);
    absent.SetWriteBack(true);
    setting.SetValue("new");

    // The settings name the file ".\game.ini" and this line "game.ini"; both must lead to the same
    // parsed copy for the checks to hold.
    const CWexIniSection* section = CWexIniFileSystem::GetInstance().GetFile("game.ini").FindSection("Game");
    EXPECT_EQ(section->FindSetting("Name")->GetValue(), "new");
    ASSERT_NE(section->FindSetting("Absent"), nullptr) << "a written key is added";
    EXPECT_EQ(section->FindSetting("Absent")->GetValue(), "");
    EXPECT_THAT(File("game.ini"), HasSubstr("Name=new"));
}

TEST_F(WexSettingTest, ChangeCallbacksRunOnStoredTextsOnly)
{
    MODULE_CallbackCount = 0;
    CWexSetting setting("Name", "Game", "value", ".\\game.ini", CountCall);
    // Storing the initial value in the constructor already counts as one call.
    EXPECT_EQ(MODULE_CallbackCount, 1);
    EXPECT_EQ(setting.SetValue("value"), CWexSetting::AV_UNCHANGED);
    EXPECT_EQ(MODULE_CallbackCount, 1);
    EXPECT_EQ(setting.SetValue("other"), CWexSetting::AV_STORED);
    EXPECT_EQ(MODULE_CallbackCount, 2);
}

// A key that is present wins over the default 1 even when its text is empty or no number, so both
// give 0. Otherwise the leading number counts: "-12abc" is -12, and "2.5" is 2 as an integer. Too
// large an integer stops at INT_MAX, while the float keeps its size.
TEST_F(WexSettingTest, NumbersAreParsedFromTheText)
{
    m_Game.WriteFile("game.ini", "[Game]\nEmpty=\nWord=abc\nHuge=99999999999\nNegative=-12abc\nFloat=2.5\n");
    struct SCase
    {
        const char* m_Key;
        std::string m_Value;
        int m_Int;
        float m_Float;
    };
    for (const SCase& c : {SCase{"Empty", "", 0, 0.0f}, SCase{"Word", "abc", 0, 0.0f},
                           SCase{"Huge", "99999999999", INT_MAX, 99999999999.0f},
                           SCase{"Negative", "-12abc", -12, -12.0f}, SCase{"Float", "2.5", 2, 2.5f}})
    {
        CWexSetting setting(c.m_Key, "Game", 1, ".\\game.ini");
        EXPECT_EQ(setting.GetValue(), c.m_Value) << c.m_Key;
        EXPECT_EQ(setting.GetInt(), c.m_Int) << c.m_Key;
        EXPECT_EQ(setting.GetFloat(), c.m_Float) << c.m_Key;
    }
}

// The value 2.5 is above the maximum 1, so it becomes "1.000000" and the corrected text reaches
// the file when the setting is destroyed. It is read twice below but reported once.
TEST_F(WexSettingTest, AFloatOutOfRangeIsClampedAndReportedOnce)
{
    m_Game.WriteFile("game.ini", "[Game]\nScale=2.5\n");
    {
        CWexFloatSetting setting("Scale", "Game", 0.5f, 0.0f, 1.0f, ".\\game.ini");
        EXPECT_EQ(setting.GetValue(), "1.000000");
        EXPECT_EQ(setting.GetFloat(), 1.0f);
    }
    EXPECT_EQ(CountOf(ErrorLog(),
                      "Value out of range ( min: 0.000000 <= value: [2.5] <= max: 1.000000 ) for setting "
                      "Scale, in section Game, in file .\\game.ini\n"),
              1);
    EXPECT_THAT(File("game.ini"), HasSubstr("Scale=1.000000"));
}

// Text that is no number falls back to the default instead of being clamped. "nan" needs this too:
// every ordered comparison with it is false, so it belongs to no range. The default also replaces
// the bad text in the file.
TEST_F(WexSettingTest, AFloatThatIsNoNumberKeepsItsDefault)
{
    m_Game.WriteFile("game.ini", "[Game]\nScale=abc\nOther=nan\n");
    {
        CWexFloatSetting setting("Scale", "Game", 0.5f, 0.0f, 1.0f, ".\\game.ini");
        CWexFloatSetting other("Other", "Game", 0.25f, 0.0f, 1.0f, ".\\game.ini");
        EXPECT_EQ(setting.GetValue(), "0.500000");
        EXPECT_EQ(other.GetFloat(), 0.25f);
    }
    EXPECT_EQ(CountOf(ErrorLog(), "Invalid floating point number for setting Scale, in section Game, in file "
                                  ".\\game.ini\n"),
              1);
    EXPECT_THAT(ErrorLog(), HasSubstr("Invalid floating point number for setting Other"));
    EXPECT_THAT(File("game.ini"), HasSubstr("Scale=0.500000"));
    EXPECT_THAT(File("game.ini"), HasSubstr("Other=0.250000"));
}

TEST_F(WexSettingTest, MisuseAsserts)
{
    // The default itself must lie within the range; 2 is above the maximum 1.
    EXPECT_WEXASSERT(CWexFloatSetting("Scale", "Game", 2.0f, 0.0f, 1.0f), "false");
    EXPECT_WEXASSERT(CWexSetting("", "Game", 1), "a_Name.length() > 0");
    EXPECT_WEXASSERT(CWexSetting::SetDefaultIniFileName(""), "a_IniFileName.length() > 0");
    CWexSetting setting("Name", "Game", 1);
    EXPECT_WEXASSERT(setting.SetValue(std::string(CWexSetting::MAX_LENGTH + 1, 'x')),
                     "strlen( a_String ) <= MAX_LENGTH");
    // MAX_LENGTH itself is still allowed, and the setting remains usable after the failed
    // assertion above.
    EXPECT_EQ(setting.SetValue(std::string(CWexSetting::MAX_LENGTH, 'x')), CWexSetting::AV_STORED);
}

// Text from the file is cut to MAX_LENGTH, whereas SetValue asserts on text that is too long: a
// file may hold anything, but a caller must keep to the limit.
TEST_F(WexSettingTest, ALongValueInTheFileIsCut)
{
    m_Game.WriteFile("game.ini", "[Game]\nLong=" + std::string(600, 'x') + "\n");
    CWexSetting setting("Long", "Game", "", ".\\game.ini");
    EXPECT_EQ(setting.GetValue(), std::string(CWexSetting::MAX_LENGTH, 'x'));
}

TEST_F(WexSettingTest, OnlyTheFirstOfManyFailedWritesIsLogged)
{
    // A folder with the file's name makes every write to that name fail.
    std::filesystem::create_directory(m_Game.HostPath("blocked.ini"));
    CWexTraceCapture capture;
    for (int i = 0; i < 6; ++i)
    {
        CWexSetting setting("Key" + std::to_string(i), "Game", i, ".\\blocked.ini");
        setting.SetWriteBack(true);
    }
    // Six settings fail: the first goes to the error log and the other five only to the trace. The
    // exact counts also show that the destructors don't report the same failures again.
    EXPECT_EQ(CountOf(ErrorLog(), "Some INI file(s) cannot be updated (.\\blocked.ini)\n"), 1);
    EXPECT_EQ(CountOf(capture.Text(), "Cannot write to INI file .\\blocked.ini\n"), 5);
}

// A bracket in the section name would close the header early, an equals sign in the key would move
// the split between key and value, and a line break in the value would start a new line, here a
// new section. Only the write is refused: the setting keeps the text in memory. The three refusals
// share one line in the error log.
TEST_F(WexSettingTest, WritesThatWouldChangeTheFilesShapeAreRefused)
{
    m_Game.WriteFile("game.ini", "[Game]\nName=old\n");
    {
        CWexSetting badSection("Key", "Game]", 1, ".\\game.ini");
        CWexSetting badKey("Key=1", "Game", 1, ".\\game.ini");
        CWexSetting value("Name", "Game", "", ".\\game.ini");
        badSection.SetWriteBack(true);
        badKey.SetWriteBack(true);
        value.SetWriteBack(true);
        value.SetValue("new\r\n[Injected]");
        EXPECT_EQ(value.GetValue(), "new\r\n[Injected]");
    }
    EXPECT_EQ(File("game.ini"), "[Game]\nName=old\n");
    EXPECT_EQ(CountOf(ErrorLog(), "Some INI file(s) cannot be updated (.\\game.ini)"), 1);
}

TEST_F(WexSettingTest, SettingsWithoutAFileUseTheDefaultFile)
{
    std::filesystem::create_directory(m_Game.HostPath("Settings"));
    {
        CWexSetting setting("Key", "Section", 3);
        EXPECT_EQ(setting.GetIniFileName(), ".\\VEDUZUV.INI");
        // The default name is taken at construction, so the setting made earlier still writes to
        // VEDUZUV.INI and only later ones use the new file.
        CWexSetting::SetDefaultIniFileName(".\\Settings\\other.ini");
        CWexSetting other("Key", "Section", 4);
        EXPECT_EQ(other.GetIniFileName(), ".\\Settings\\other.ini");
    }
    EXPECT_THAT(File("VEDUZUV.INI"), HasSubstr("Key=3"));
    EXPECT_THAT(File("Settings/other.ini"), HasSubstr("Key=4"));
}

// New settings join at the end, and a destroyed one is unlinked wherever it stands, first, middle
// or last. Float settings share the same chain. The final null check also requires that no setting
// outside this test is alive.
TEST_F(WexSettingTest, LiveSettingsAreChainedInOrderOfConstruction)
{
    const auto names = []
    {
        std::vector<std::string> result;
        for (CWexSetting* setting = CWexSetting::GetFirst(); setting; setting = setting->GetNextSetting())
            result.push_back(setting->GetName());
        return result;
    };
    auto first = std::make_unique<CWexSetting>("First", "Game", 1);
    auto second = std::make_unique<CWexSetting>("Second", "Game", 1);
    auto third = std::make_unique<CWexFloatSetting>("Third", "Game", 1.0f, 0.0f, 2.0f);
    EXPECT_THAT(names(), ElementsAre("First", "Second", "Third"));
    second.reset();
    EXPECT_THAT(names(), ElementsAre("First", "Third"));
    first.reset();
    third.reset();
    EXPECT_EQ(CWexSetting::GetFirst(), nullptr);
}
