/*
 * Checks where the input actions get their names and key bindings from, and what is written back.
 * Constructing the object reads the actions and defaults from the game's INI file, or publishes
 * the built-in ones when the file has no usable count; LoadKeyBinds then lays the player's section
 * over the defaults. Tests write the files before the object is made, and drop the INI file
 * system's instance when they replace a file midway. The later tests cover keys claimed twice,
 * unknown key names and unknown actions.
 */
#include "ZephInputTest.h"

#include "WexIniFileSystem.h"
#include "WexTraceCapture.h"

#include <gmock/gmock.h>

using ::testing::Contains;
using ::testing::ElementsAre;
using ZephInputActionsTest = CZephInputTest;

namespace
{
// The position matters: an action's number in the file is its index here plus 1, and the bindings
// below are matched by the same index.
const char* const ACTION_NAMES[] = {
    "Fire",    "MoveForward", "MoveBack",   "TurnLeft", "TurnRight", "MoveLeft",   "MoveRight",
    "MoveUp",  "MoveDown",    "Jump",       "Walk",     "Weapon0",   "Weapon1",    "Weapon2",
    "Weapon3", "Weapon4",     "Weapon5",    "Weapon6",  "Weapon7",   "WeaponNext", "WeaponPrev",
    "LookUp",  "LookDown",    "CenterView", "Scores",   "SizeUp",    "SizeDown",   "ToggleConsole",
    "Menu",    "Pause",       "Quit",
};

// The built-in bindings of every action, in the order of the actions.
const char* const DEFAULT_BINDINGS[] = {
    "Control,LeftMouse",
    "Up",
    "Down",
    "Alt+Left",
    "Alt+Right",
    "Left",
    "Right",
    "Home",
    "End",
    "Space,RightMouse",
    "Shift",
    "0",
    "1",
    "2",
    "3",
    "4",
    "5",
    "6",
    "7",
    "]",
    "[",
    "PageUp",
    "PageDown",
    "Delete",
    "Tab",
    "Plus",
    "Minus",
    "`",
    "Escape",
    "P",
    "F12",
};
} // namespace

TEST_F(ZephInputActionsTest, TheFirstRunPublishesActionsKeysAndDefaults)
{
    const CZephInputActions actions(FakeTime);
    EXPECT_EQ(actions.GetInputActionState(), CZephInputActions::IAS_LOADED_DEFAULTS);
    ASSERT_EQ(actions.GetActionCount(), 31);
    for (int actionNr = 0; actionNr < 31; ++actionNr)
    {
        const std::string name = ACTION_NAMES[actionNr];
        EXPECT_EQ(actions.GetAction(actionNr).m_Name, name);
        EXPECT_EQ(KeyText(actions, name), DEFAULT_BINDINGS[actionNr]);
        EXPECT_EQ(ReadValue(GAME_INI, "InputActions", "Action" + std::to_string(actionNr + 1)), name);
        EXPECT_EQ(ReadValue(GAME_INI, "InputActionDefaults", name), DEFAULT_BINDINGS[actionNr]);
    }
    EXPECT_EQ(ReadValue(GAME_INI, "InputActions", "NrActions"), "31");
    // The 31 actions and the NrActions line make 32 keys; the key table below likewise has 90
    // entries and its count.
    EXPECT_EQ(ReadKeys(GAME_INI, "InputActions").size(), 32u);

    EXPECT_EQ(ReadKeys(GAME_INI, "InputKeys").size(), 91u);
    EXPECT_EQ(ReadValue(GAME_INI, "InputKeys", "NrKeys"), "90");
    // An entry is the key's name and its decimal virtual key code, so X is stored as 88.
    EXPECT_EQ(ReadValue(GAME_INI, "InputKeys", "Key1"), "LeftMouse,1");
    EXPECT_EQ(ReadValue(GAME_INI, "InputKeys", "Key57"), "X,88");
    EXPECT_EQ(ReadValue(GAME_INI, "InputKeys", "Key80"), ";,186");
    EXPECT_EQ(ReadValue(GAME_INI, "InputKeys", "Key90"), "Period,190");
}

TEST_F(ZephInputActionsTest, ALaterRunTakesItsActionsAndDefaultsFromTheFile)
{
    // Dance is no built-in action, and Jump is built in but has no default line here: the file
    // alone decides for both.
    m_Game.WriteFile(GAME_INI,
                     "[InputActions]\r\nAction1=Fire\r\nAction2=Jump\r\nAction3=Dance\r\nNrActions=3\r\n"
                     "[InputActionDefaults]\r\nFire=F,Shift+G\r\nDance=escape\r\n");
    const CZephInputActions actions(FakeTime);
    ASSERT_EQ(actions.GetActionCount(), 3);
    EXPECT_EQ(KeyText(actions, "Fire"), "F,Shift+G");
    EXPECT_EQ(KeyText(actions, "Jump"), "") << "no built-in bindings on a later run";
    // The file says "escape"; the text comes back in the spelling of the key table.
    EXPECT_EQ(KeyText(actions, "Dance"), "Escape");
    EXPECT_EQ(ReadValue(GAME_INI, "InputActionDefaults", "Jump"), "") << "a missing key is written, empty";
    EXPECT_EQ(actions.GetActionKeyText("dance"), "Escape");
}

TEST_F(ZephInputActionsTest, WithoutDefaultsInTheFileOnlyThePlayersKeysBind)
{
    m_Game.WriteFile(GAME_INI, "[InputActions]\r\nAction1=Fire\r\nAction2=Jump\r\nNrActions=2\r\n");
    m_Game.WriteFile(PLAYER_INI, "[KeyBinds]\r\nJump=Space\r\n");
    CZephInputActions actions(FakeTime);
    // The player's file already gives Jump the Space key, but it has no effect before
    // LoadKeyBinds.
    EXPECT_EQ(KeyText(actions, "Fire"), "");
    EXPECT_EQ(KeyText(actions, "Jump"), "");
    // Asking for the missing defaults has created the section, with an empty line per action of
    // the file.
    EXPECT_EQ(ReadKeys(GAME_INI, "InputActionDefaults"), (std::vector<std::string>{"Fire", "Jump"}));
    EXPECT_EQ(ReadValue(GAME_INI, "InputActionDefaults", "Fire"), "");
    actions.LoadKeyBinds();
    EXPECT_EQ(KeyText(actions, "Fire"), "");
    EXPECT_EQ(KeyText(actions, "Jump"), "Space");
}

TEST_F(ZephInputActionsTest, ACountOfNoActionsIsTakenAsMissing)
{
    // Zero, a negative number and an absurdly large one must be treated alike: the built-in set is
    // used and written over what the file had.
    for (const char* count : {"0", "-4", "1000000"})
    {
        SCOPED_TRACE(count);
        m_Game.WriteFile(GAME_INI,
                         std::string("[InputActions]\r\nAction1=Dance\r\nNrActions=") + count + "\r\n");
        // The file was just rewritten, so the instance from the round before has to go or its
        // older contents could be used.
        CWexIniFileSystem::DeleteInstance();
        const CZephInputActions actions(FakeTime);
        ASSERT_EQ(actions.GetActionCount(), 31);
        EXPECT_EQ(KeyText(actions, "Fire"), "Control,LeftMouse");
        EXPECT_EQ(ReadValue(GAME_INI, "InputActions", "NrActions"), "31");
        EXPECT_EQ(ReadValue(GAME_INI, "InputActions", "Action1"), "Fire");
    }
}

TEST_F(ZephInputActionsTest, ThePlayersKeyBindsGoOnTopOfTheDefaults)
{
    // Menu names the key it already has by default, which must not cost it the binding.
    m_Game.WriteFile(PLAYER_INI, "[KeyBinds]\r\nJump=A,RightMouse\r\nWalk=\r\nMenu=Escape\r\n");
    CZephInputActions actions(FakeTime);
    actions.LoadKeyBinds();
    EXPECT_EQ(actions.GetInputActionState(), CZephInputActions::IAS_LOADED_PLAYER);
    // The player's value replaces the default as a whole: Space is gone, and RightMouse remains
    // because the value names it again.
    EXPECT_EQ(KeyText(actions, "Jump"), "A,RightMouse");
    EXPECT_EQ(KeyText(actions, "Walk"), "") << "an empty value leaves no combination";
    EXPECT_EQ(KeyText(actions, "Fire"), "Control,LeftMouse");
    // Keys missing from the player's section are written with the bindings in force.
    EXPECT_EQ(ReadValue(PLAYER_INI, "KeyBinds", "Fire"), "Control,LeftMouse");
    EXPECT_EQ(ReadValue(PLAYER_INI, "KeyBinds", "Walk"), "");

    // A later player starts again from the defaults.
    m_Game.WriteFile(PLAYER_INI, "[KeyBinds]\r\nJump=B\r\n");
    CWexIniFileSystem::DeleteInstance();
    actions.LoadKeyBinds();
    EXPECT_EQ(KeyText(actions, "Jump"), "B");
    // The first player had emptied Walk. Shift is back because the load began from the defaults
    // and the new file says nothing of Walk.
    EXPECT_EQ(KeyText(actions, "Walk"), "Shift");
    EXPECT_EQ(actions.GetInputActionState(), CZephInputActions::IAS_LOADED_PLAYER);
}

TEST_F(ZephInputActionsTest, ALaterActionOfASectionTakesBackItsKeys)
{
    // The line of Quit names F12 or is missing: either way Quit, read after Fire, takes F12.
    for (const char* quitLine : {"Quit=F12\r\n", ""})
    {
        SCOPED_TRACE(quitLine);
        m_Game.WriteFile(PLAYER_INI, std::string("[KeyBinds]\r\nFire=F12,Control\r\n") + quitLine);
        CWexIniFileSystem::DeleteInstance();
        CZephInputActions actions(FakeTime);
        // The capture starts after construction, so the lines compared below come from
        // LoadKeyBinds alone.
        CWexTraceCapture capture;
        actions.LoadKeyBinds();
        // Fire loses just the contested key and keeps Control; LeftMouse is missing because the
        // player's value did not name it.
        EXPECT_EQ(KeyText(actions, "Fire"), "Control");
        EXPECT_EQ(KeyText(actions, "Quit"), "F12");
        EXPECT_THAT(
            capture.Lines(),
            ElementsAre(
                "WARNING!! One of the keys 'F12' for action 'Quit' was already bound to an action.\n"));
    }
}

TEST_F(ZephInputActionsTest, AKeyNamedTwiceInOneValueIsBoundOnce)
{
    // The third name is Space again in lower case. With Space and X bound, the older Space is
    // removed, X moves into its place and the new Space goes behind it, which gives "X,Space".
    m_Game.WriteFile(PLAYER_INI, "[KeyBinds]\r\nJump=Space,X,space\r\n");
    CZephInputActions actions(FakeTime);
    CWexTraceCapture capture;
    actions.LoadKeyBinds();
    EXPECT_THAT(capture.Lines(),
                ElementsAre("WARNING!! Key 'Space' for action 'Jump' was already bound to an action.\n"));
    EXPECT_EQ(KeyText(actions, "Jump"), "X,Space") << "the removal moved the last combination forward";
}

TEST_F(ZephInputActionsTest, AnUnknownKeyNameInAFileIsReportedAndNeverDown)
{
    m_Game.WriteFile(PLAYER_INI, "[KeyBinds]\r\nJump=Spcae\r\nWalk=Shift+Bogus,Z\r\n");
    RecordAssertions();
    CWexTraceCapture capture;
    CZephInputActions actions(FakeTime);
    actions.LoadKeyBinds();
    // Loaded twice, so that going back to the defaults and reading the bad names again is covered
    // by the assertion check too.
    actions.LoadKeyBinds();
    EXPECT_TRUE(RecordedAssertions().empty()) << "a settings file is outside data";
    EXPECT_THAT(capture.Lines(), Contains("WARNING!! No such key 'Spcae'.\n"));
    EXPECT_THAT(capture.Lines(), Contains("WARNING!! No such key 'Bogus'.\n"));
    // Index 9 is Jump. The combination with the unknown key still takes up a place, though the key
    // text leaves it out.
    EXPECT_EQ(actions.GetAction(9).m_Bindings.Count(), 1) << "kept with its code -1";
    EXPECT_EQ(actions.GetActionKeyText("Jump"), "");
    EXPECT_EQ(actions.GetActionKeyText("Walk"), "Z") << "the text names known keys only";
    CWexMainWindow& window = CreateWindow();
    // With all codes from 1 to 255 held down, an unknown key that matched anything would make Jump
    // active. Walk, through Z, and Fire show that the keys did arrive.
    for (int key = 1; key < 256; ++key)
        m_Host->PostKey(key, true);
    window.ReadInputDevices();
    EXPECT_FALSE(actions.IsActionActive("Jump", nullptr, false));
    EXPECT_TRUE(actions.IsActionActive("Walk", nullptr, false));
    EXPECT_TRUE(actions.IsActionActive("Fire", nullptr, false));
}

TEST_F(ZephInputActionsTest, UnknownActionsAssert)
{
    CZephInputActions actions(FakeTime);
    EXPECT_WEXASSERT(actions.IsActionActive("Dance", nullptr, false), "(actionNr!=-1)");
    EXPECT_WEXASSERT(actions.GetActionKeyText("Dance"), "(actionNr!=-1)");
    // From here assertions are recorded, so the calls return and their fallback answers, false and
    // an empty text, can be checked.
    RecordAssertions();
    EXPECT_FALSE(actions.IsActionActive("Dance", nullptr, true));
    EXPECT_EQ(actions.GetActionKeyText("Dance"), "");
    ASSERT_EQ(RecordedAssertions().size(), 2u);
    // The second record belongs to GetActionKeyText, the first to IsActionActive.
    EXPECT_EQ(RecordedAssertions()[1].m_Message, "Unknown action 'Dance'.");
}

TEST_F(ZephInputActionsTest, AnActionOfTheFileGetsNoBuiltInBindings)
{
    // The second player load goes back to the built-in bindings, which Dance has none of.
    m_Game.WriteFile(GAME_INI, "[InputActions]\r\nAction1=Fire\r\nAction2=Dance\r\nNrActions=2\r\n"
                               "[InputActionDefaults]\r\nFire=F\r\nDance=D\r\n");
    CZephInputActions actions(FakeTime);
    actions.LoadKeyBinds();
    // Recording starts between the two loads, so the single assertion counted below comes from the
    // second one.
    RecordAssertions();
    actions.LoadKeyBinds();
    ASSERT_EQ(RecordedAssertions().size(), 1u);
    EXPECT_EQ(RecordedAssertions()[0].m_Message, "Unknown action 'Dance'.");
    // The first load wrote the bindings in force into the player's file, so the second finds D
    // there although the built-in set does not know Dance. Fire gets F back the same way, in place
    // of Control,LeftMouse.
    EXPECT_EQ(KeyText(actions, "Dance"), "D");
    EXPECT_EQ(KeyText(actions, "Fire"), "F");
}
