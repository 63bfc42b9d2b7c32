/*
 * Checks the debug switches, settings in the [Debug] section of the settings file that are reached
 * through one accessor function each. A table pairs accessors with their key and default, and the
 * first test walks it on a file without that section, expecting the defaults to be written back.
 * The second test starts from a filled section and shows how texts turn into values and that a
 * value stays fixed once read. In both, the file has to be written before the first accessor call.
 */
#include "ZephDebugSwitches.h"
#include "ZephTest.h"

#include "WexIniFileSystem.h"

#include <gmock/gmock.h>

using ZephDebugSwitchesTest = CZephTest;

namespace
{
// The order of the rows matters as well as their content, because keys are written to the file in
// the order in which the test reads them.
struct Switch
{
    CWexSetting& (*accessor)();
    const char* key;
    int defaultValue;
};

// In declaration order.
const Switch MODULE_Switches[] = {
    {GET_GLOBAL_SETTING_DebugPrintInfo, "DebugPrintInfo", 0},
    {GET_GLOBAL_SETTING_DebugSecretCommands, "DebugSecretCommands", 0},
    {GET_GLOBAL_SETTING_DebugScript, "DebugScript", 0},
    {GET_GLOBAL_SETTING_DebugLoading, "DebugLoading", 0},
    {GET_GLOBAL_SETTING_DebugStartup, "DebugStartup", 0},
    {GET_GLOBAL_SETTING_DebugCommand, "DebugCommand", 0},
    {GET_GLOBAL_SETTING_DebugLowEndPC, "DebugLowEndPC", 0},
    {GET_GLOBAL_SETTING_DebugGameState, "DebugGameState", 0},
    {GET_GLOBAL_SETTING_DebugParentChild, "DebugParentChild", 0},
    {GET_GLOBAL_SETTING_DebugCleanup, "DebugCleanup", 0},
    {GET_GLOBAL_SETTING_DebugSound, "DebugSound", 0},
    {GET_GLOBAL_SETTING_DebugDamage, "DebugDamage", 0},
    {GET_GLOBAL_SETTING_DebugDriver, "DebugDriver", 1},
    {GET_GLOBAL_SETTING_DebugWindowsMessage, "DebugWindowsMessage", 0},
    {GET_GLOBAL_SETTING_DebugMouse, "DebugMouse", 0},
    {GET_GLOBAL_SETTING_DebugDInput, "DebugDInput", 0},
    {GET_GLOBAL_SETTING_DebugActorLighting, "DebugActorLighting", 0},
    {GET_GLOBAL_SETTING_DebugAnyActor, "DebugAnyActor", 0},
    {GET_GLOBAL_SETTING_DebugFont, "DebugFont", 0},
    {GET_GLOBAL_SETTING_DebugBitmap, "DebugBitmap", 0},
    {GET_GLOBAL_SETTING_DebugSprite, "DebugSprite", 0},
    {GET_GLOBAL_SETTING_DebugProjectile, "DebugProjectile", 0},
    {GET_GLOBAL_SETTING_DebugKeys, "DebugKeys", 0},
    {GET_GLOBAL_SETTING_DebugDisableCoronas, "DebugDisableCoronas", 0},
    {GET_GLOBAL_SETTING_DebugSkipHighASCIIValues, "DebugSkipHighASCIIValues", 0},
    {GET_GLOBAL_SETTING_DebugDisplayMessage, "DebugDisplayMessage", 0},
    {GET_GLOBAL_SETTING_DebugPlanetoid, "DebugPlanetoid", 0},
    {GET_GLOBAL_SETTING_DebugWayPoint, "DebugWayPoint", 0},
    {GET_GLOBAL_SETTING_DebugFontNoAntialias, "DebugFontNoAntialias", 0},
    {GET_GLOBAL_SETTING_DebugModel, "DebugModel", 0},
    {GET_GLOBAL_SETTING_DebugUseConsole, "DebugUseConsole", 0},
    {GET_GLOBAL_SETTING_DebugSkipFonts, "DebugSkipFonts", 0},
};
} // namespace

TEST_F(ZephDebugSwitchesTest, AFreshFileGetsEverySwitchReadWithItsDefault)
{
    m_Game.WriteFile("VEDUZUV.INI", "[Application]\nName=Kadro\n");
    std::string debugSection = "[Debug]\n";
    for (const Switch& debugSwitch : MODULE_Switches)
    {
        CWexSetting& setting = debugSwitch.accessor();
        // A second call must return the very same object, not an equal one, as the value read
        // first is kept in it.
        EXPECT_EQ(&debugSwitch.accessor(), &setting) << debugSwitch.key;
        EXPECT_EQ(setting.GetName(), debugSwitch.key);
        EXPECT_EQ(setting.GetSection(), "Debug");
        EXPECT_EQ(setting.GetInt(), debugSwitch.defaultValue) << debugSwitch.key;
        // The expected section grows in step with the reads, for example "DebugDriver=1", the only
        // default in the table that is not 0.
        debugSection += std::string(debugSwitch.key) + "=" + std::to_string(debugSwitch.defaultValue) + "\n";
    }
    const std::string file = m_Game.ReadFile("VEDUZUV.INI").value_or("");
    // What was in the file stays in front, and the new section follows it at the end.
    EXPECT_THAT(file, ::testing::StartsWith("[Application]\nName=Kadro\n"));
    EXPECT_THAT(file, ::testing::EndsWith(debugSection));
}

TEST_F(ZephDebugSwitchesTest, SwitchesKeepTheValueReadAtTheirFirstUse)
{
    m_Game.WriteFile("VEDUZUV.INI",
                     "[Debug]\nDebugDriver=0\nDebugSkipFonts=1\nDebugKeys=yes\nDebugModel=-3\n");
    EXPECT_FALSE(GET_GLOBAL_SETTING_DebugDriver().GetBool()) << "the driver traces are silenced";
    EXPECT_TRUE(GET_GLOBAL_SETTING_DebugSkipFonts().GetBool());
    EXPECT_EQ(GET_GLOBAL_SETTING_DebugKeys().GetInt(), 0) << "a text that is no number is off";
    // Any number other than 0 counts as on, here -3.
    EXPECT_TRUE(GET_GLOBAL_SETTING_DebugModel().GetBool());

    // A file changed during the run does not reach a switch already read.
    m_Game.WriteFile("VEDUZUV.INI", "[Debug]\nDebugSkipFonts=0\nDebugLoading=1\n");
    // Removing the file system object makes the next read go to the changed file. DebugSkipFonts
    // still keeps its 1, while DebugLoading, not read before in this test, picks up its new value.
    CWexIniFileSystem::DeleteInstance();
    EXPECT_TRUE(GET_GLOBAL_SETTING_DebugSkipFonts().GetBool());
    EXPECT_TRUE(GET_GLOBAL_SETTING_DebugLoading().GetBool());
}
