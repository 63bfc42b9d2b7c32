/*
 * Checks the accessors of the global settings against the INI files that hold them. A table names
 * the file, section, key and default text of the settings and drives the test of a first run with
 * no files; the other tests write files or set values themselves. They show which file a value is
 * taken from, that a new value reaches the disk at once, and that a change of the fog setting
 * marks the engine's fog as changed. Settings are reached through accessor functions, and the
 * first call is what creates the entry in the file.
 */
#include "ZephGlobalSettings.h"
#include "ZephEngine.h"
#include "ZephTest.h"

#include "WexIniFileSystem.h"
#include "WexSetting.h"

#include <gmock/gmock.h>

using ::testing::HasSubstr;

using ZephGlobalSettingsTest = CZephTest;

namespace
{
// Pairs an accessor with the place its setting is stored in. The default is kept as text because
// the test compares the stored spelling, so the float is "40.000000" and not 40.
struct SettingRow
{
    CWexSetting& (*accessor)();
    const char* file; // below the game folder
    const char* section;
    const char* key;
    const char* defaultText;
};

const char* const PLAYER = "Settings/Player1.ini";
const char* const COMPUTER = "Settings/Computer.ini";
const char* const DEBUG = "VEDUZUV.INI";

const SettingRow MODULE_Rows[] = {
    {GET_GLOBAL_SETTING_DisplaySoftwareOnly, PLAYER, "Display", "SoftwareOnly", "0"},
    {GET_GLOBAL_SETTING_DisplayMessage, COMPUTER, "Display", "Message", ""},
    {GET_GLOBAL_SETTING_SoundAllowed, COMPUTER, "Sound", "Allowed", "1"},
    {GET_GLOBAL_SETTING_SoundMessage, COMPUTER, "Sound", "Message", ""},
    {GET_GLOBAL_SETTING_DisplayQuality, PLAYER, "Display", "Quality", "3"},
    {GET_GLOBAL_SETTING_DisplayEffects, PLAYER, "Display", "Effects", "3"},
    {GET_GLOBAL_SETTING_DisplayAutoSelectDriver, COMPUTER, "Display", "AutoSelectDriver", "1"},
    {GET_GLOBAL_SETTING_DisplayMode, PLAYER, "Display", "Mode", "2"},
    {GET_GLOBAL_SETTING_DisplayFogAllowed, COMPUTER, "Display", "FogAllowed", "1"},
    {GET_GLOBAL_SETTING_DisplayForceSelectWindowedMode, COMPUTER, "Display", "ForceSelectWindowedMode", "0"},
    {GET_GLOBAL_SETTING_MessagesSoundHasBeenDisabledText, COMPUTER, "Messages", "SoundHasBeenDisabledText",
     "Vanwege technische problemen is het geluid uitgezet. U kunt dit ongedaan maken in het menu."},
    {GET_GLOBAL_SETTING_SoundUseLowQuality, COMPUTER, "Sound", "UseLowQuality", "0"},
    {GET_GLOBAL_SETTING_SoundAutoSelectLowQualityMemoryTresholdMB, COMPUTER, "Sound",
     "AutoSelectLowQualityMemoryTresholdMB", "40.000000"},
    {GET_GLOBAL_SETTING_DebugProcessAllActorFiles, DEBUG, "Debug", "DebugProcessAllActorFiles", "0"},
    {GET_GLOBAL_SETTING_DebugFakeAssertion, DEBUG, "Debug", "DebugFakeAssertion", "0"},
    {GET_GLOBAL_SETTING_InstallCDROM, COMPUTER, "Install", "CDROM", "E:"},
    {GET_GLOBAL_SETTING_InstallMinimal, COMPUTER, "Install", "Minimal", "0"},
};

// The lines of one section of an INI text, from its header to the next section.
std::string SectionText(const std::string& a_Text, const std::string& a_Section)
{
    // The header is matched with its CRLF, so a section whose lines end in a bare \n is not found
    // and gives an empty string.
    const std::string header = "[" + a_Section + "]\r\n";
    const size_t start = a_Text.find(header);
    if (start == std::string::npos)
        return std::string();
    // The next '[' ends the section wherever it stands, so the values looked at here must not
    // contain one. In the last section the search finds nothing and the text runs to its end.
    const size_t end = a_Text.find('[', start + header.size());
    return a_Text.substr(start + header.size(),
                         end == std::string::npos ? std::string::npos : end - start - header.size());
}
} // namespace

TEST_F(ZephGlobalSettingsTest, FirstUseWritesTheDefaultsIntoTheirFiles)
{
    for (const SettingRow& row : MODULE_Rows)
    {
        CWexSetting& setting = row.accessor();
        // A second call has to give the same object, not an equal copy.
        EXPECT_EQ(&row.accessor(), &setting) << row.key;
        EXPECT_EQ(setting.GetValue(), row.defaultText) << row.key;
    }
    // The files are read in a second loop, once the settings have all been used, so a default lost
    // when a later one was written to the same file would show.
    for (const SettingRow& row : MODULE_Rows)
    {
        const std::string lines = SectionText(m_Game.ReadFile(row.file).value_or(""), row.section);
        // The line break put in front lets the first line of the section match too, and ties the
        // key to the start of a line: Mode cannot match the tail of ForceSelectWindowedMode.
        EXPECT_THAT("\r\n" + lines, HasSubstr(std::string("\r\n") + row.key + "=" + row.defaultText + "\r\n"))
            << row.file << " [" << row.section << "]";
    }
}

TEST_F(ZephGlobalSettingsTest, ValuesComeFromTheFilesOfTheRun)
{
    // The default settings file does not move the two debug settings.
    CWexSetting::SetDefaultIniFileName(".\\Other.ini");
    // The player number picks the player's file, so the display settings below come from
    // Player2.ini and Player1.ini is not even created.
    m_Game.WriteFile("Settings/GAME.INI", "[Run]\nPlayerNumber=2\n");
    m_Game.WriteFile("Settings/Player2.ini", "[Display]\nQuality=1\nMode=0\n");
    m_Game.WriteFile("Settings/Computer.ini", "[Sound]\nAutoSelectLowQualityMemoryTresholdMB=12.5\n"
                                              "[Install]\nCDROM=D:\n");
    m_Game.WriteFile("VEDUZUV.INI", "[Debug]\nDebugFakeAssertion=1\n");

    EXPECT_EQ(GET_GLOBAL_SETTING_DisplayQuality().GetInt(), 1);
    EXPECT_EQ(GET_GLOBAL_SETTING_DisplayMode().GetInt(), 0);
    // Player2.ini has no Effects line, so the default of 3 applies beside the two values that were
    // read.
    EXPECT_EQ(GET_GLOBAL_SETTING_DisplayEffects().GetInt(), 3);
    EXPECT_FLOAT_EQ(GET_GLOBAL_SETTING_SoundAutoSelectLowQualityMemoryTresholdMB().GetFloat(), 12.5f);
    EXPECT_EQ(GET_GLOBAL_SETTING_InstallCDROM().GetValue(), "D:");
    EXPECT_TRUE(GET_GLOBAL_SETTING_DebugFakeAssertion().GetBool());
    EXPECT_FALSE(m_Game.Exists("Settings/Player1.ini"));
    EXPECT_FALSE(m_Game.Exists("Other.ini"));
}

TEST_F(ZephGlobalSettingsTest, ANewValueIsInTheFileAtOnce)
{
    GET_GLOBAL_SETTING_DisplayQuality().SetValue("1");
    // The whole section is compared: the other display settings have no line yet, as they have not
    // been used.
    EXPECT_EQ(SectionText(m_Game.ReadFile(PLAYER).value_or(""), "Display"), "Quality=1\r\n");

    // The file read anew gives the value set.
    ZephResetGlobalStateForTests();
    // Without this the INI file system could answer from what it already holds, and the check
    // would not prove that the value is on disk.
    CWexIniFileSystem::DeleteInstance();
    EXPECT_EQ(GET_GLOBAL_SETTING_DisplayQuality().GetInt(), 1);
}

TEST_F(ZephGlobalSettingsTest, ChangingFogAllowedHasTheFogPassedAgain)
{
    // The accessor comes before FindInstance because its first use is what makes the engine
    // wrapper.
    CWexSetting& fogAllowed = GET_GLOBAL_SETTING_DisplayFogAllowed();
    CZephEngine* engine = CZephEngine::FindInstance();
    ASSERT_NE(engine, nullptr) << "the first use makes the engine wrapper";
    EXPECT_TRUE(engine->m_DistanceFog.m_Changed);

    struct Step
    {
        const char* value;
        bool changed;
    };
    // The setting starts at its default "1", so "0" is a change, "0" again is not, and "1" is a
    // change once more.
    for (const Step& step : {Step{"0", true}, Step{"0", false}, Step{"1", true}})
    {
        // Cleared before the value is set, so the flag read afterwards belongs to this step alone.
        engine->m_DistanceFog.m_Changed = false;
        fogAllowed.SetValue(step.value);
        EXPECT_EQ(engine->m_DistanceFog.m_Changed, step.changed) << step.value;
    }
    EXPECT_EQ(CZephEngine::FindInstance(), engine);
}
