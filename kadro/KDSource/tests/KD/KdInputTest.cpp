/*
 * Drives the game's input as a player would: key and mouse events are posted to the host, the
 * window reads its devices, and only then is CKdInput or CKdPlayerInput asked what it makes of
 * them. CreateGameInput has to come before Hold, which needs the window it stores. The tests cover
 * the movement vector, held and repeated actions, weapon choice, mouse steering, queries before
 * Init and the per-frame snapshot.
 */
#include "KdInput.h"
#include "KdPlayerInput.h"

#include "WexIniFileSystem.h"
#include "ZephApplication.h"
#include "ZephInputTest.h"

#include "dinput/DirectInput.h"
#include "win32/Keyboard.h"

#include <cmath>
#include <string>
#include <vector>

namespace
{
class KdInputTest : public CZephInputTest
{
protected:
    // The main window and the game's application; its input is the game's.
    CKdInput& CreateGameInput(const char* a_PlayerIni = "")
    {
        // The settings are written and the ini singleton dropped before the window is created, so
        // that values cached earlier cannot stand in for this text.
        m_Game.WriteFile(PLAYER_INI, a_PlayerIni);
        CWexIniFileSystem::DeleteInstance();
        m_Window = &CreateWindow();
        CKdInput* input = dynamic_cast<CKdInput*>(CZephApplication::Instance()->GetInput());
        EXPECT_NE(input, nullptr);
        return *input;
    }

    // Exactly these keys held (DirectInput key codes).
    void Hold(const std::vector<int>& a_Keys)
    {
        // Releases come before presses, so a key in both lists ends up down: going from {up} to
        // {up, left} posts up released, up pressed, left pressed. All of it is read in one go
        // below.
        for (const int key : m_Held)
            m_Host->PostKey(key, false);
        for (const int key : a_Keys)
            m_Host->PostKey(key, true);
        m_Held = a_Keys;
        m_Window->ReadInputDevices();
    }

    // The mouse moves no one through the movement vector, and its movement stays there
    // for the next taker.
    void ExpectMouseLeftAlone(const char* a_PlayerIni)
    {
        CKdInput& input = CreateGameInput(a_PlayerIni);
        m_Host->PostMouseMotion(4, -8);
        m_Window->ReadInputDevices();
        // Starts as the opposite of the expected answer, so the check fails if ReadMovement leaves
        // it unset.
        bool moving = true;
        const kyVec3d movement = input.ReadMovement(moving);
        EXPECT_EQ(movement.X, 0.0f);
        EXPECT_EQ(movement.Z, 0.0f);
        EXPECT_FALSE(moving);
        int dx = 0;
        int dy = 0;
        // Getting the full 4 and -8 here shows that ReadMovement did not consume the motion.
        m_Window->GetMouseMovement(dx, dy, nullptr);
        EXPECT_EQ(dx, 4);
        EXPECT_EQ(dy, -8);
    }

    CWexMainWindow* m_Window = nullptr;
    // The keys the last Hold left down, which the next one must release.
    std::vector<int> m_Held;
};

void ExpectVector(const kyVec3d& a_Actual, float a_X, float a_Y, float a_Z, const std::string& a_What)
{
    EXPECT_NEAR(a_Actual.X, a_X, 1e-5f) << a_What;
    EXPECT_NEAR(a_Actual.Y, a_Y, 1e-5f) << a_What;
    EXPECT_NEAR(a_Actual.Z, a_Z, 1e-5f) << a_What;
}

// One over the square root of two: the share of each axis when two equal ones make a vector of
// length one.
constexpr float DIAGONAL = 0.70710678f;
// At this sensitivity 8 units of mouse motion make 1.0 on an axis, as the expected values below
// show: 4 gives 0.5 and 2 gives 0.25.
constexpr const char* MOUSE_STEERS = "[Mouse]\nAllowed=1\nLook=0\nSensitivity=100\n";
} // namespace

TEST_F(KdInputTest, TheMovementActionsMakeOneVectorOfAtMostLengthOne)
{
    CKdInput& input = CreateGameInput();
    struct SCase
    {
        const char* Keys;
        std::vector<int> Held;
        float X, Y, Z;
        bool Strafing;
    };
    // Opposite keys do not cancel out: forward beats back, left beats right and down beats up.
    // Forward and left make (-1, 0, -1), whose length of 1.414 is scaled down to 1, leaving
    // -0.7071 on both axes.
    const std::vector<SCase> cases = {
        {"none", {}, 0.0f, 0.0f, 0.0f, false},
        {"forward", {DIK_UP}, 0.0f, 0.0f, -1.0f, false},
        {"back", {DIK_DOWN}, 0.0f, 0.0f, 1.0f, false},
        {"forward and back", {DIK_UP, DIK_DOWN}, 0.0f, 0.0f, -1.0f, false},
        {"left and right", {DIK_LEFT, DIK_RIGHT}, -1.0f, 0.0f, 0.0f, true},
        {"right", {DIK_RIGHT}, 1.0f, 0.0f, 0.0f, true},
        {"forward and left", {DIK_UP, DIK_LEFT}, -DIAGONAL, 0.0f, -DIAGONAL, true},
        {"up", {DIK_HOME}, 0.0f, 1.0f, 0.0f, false},
        {"down and up", {DIK_END, DIK_HOME}, 0.0f, -1.0f, 0.0f, false},
    };
    for (const SCase& test : cases)
    {
        Hold(test.Held);
        bool moving = true;
        const kyVec3d movement = input.ReadMovement(moving);
        ExpectVector(movement, test.X, test.Y, test.Z, test.Keys);
        // Any held key in this table counts as moving, even an opposed pair, because one of the
        // two wins.
        EXPECT_EQ(moving, test.Held.size() != 0) << test.Keys;
        // Strafing follows the sideways axis alone; forward, back, up and down leave it false.
        EXPECT_EQ(input.IsStrafing(), test.Strafing) << test.Keys;
        EXPECT_FALSE(input.IsJumpPressed()) << test.Keys;
    }
    Hold({DIK_SPACE});
    EXPECT_TRUE(input.IsJumpPressed());
    Hold({});
    EXPECT_FALSE(input.IsJumpPressed());
}

TEST_F(KdInputTest, EachQuestionTestsItsActionHeldOrOnceAPress)
{
    CKdInput& input = CreateGameInput();
    struct SCase
    {
        const char* Question;
        int Key;
        // True for an action that answers once per press and then waits, false for one that
        // answers as long as its key is down.
        bool Repeated;
        bool (*Ask)(CKdInput&);
    };
    const std::vector<SCase> cases = {
        {"fire", DIK_LCONTROL, false, [](CKdInput& a_Input) { return a_Input.IsFirePressed(); }},
        {"jump", DIK_SPACE, false, [](CKdInput& a_Input) { return a_Input.IsJumpPressed(); }},
        {"quit", DIK_F12, false, [](CKdInput& a_Input) { return a_Input.IsQuitPressed(); }},
        {"scores", DIK_TAB, true, [](CKdInput& a_Input) { return a_Input.IsScoresPressed(); }},
        {"size up", DIK_EQUALS, true, [](CKdInput& a_Input) { return a_Input.IsSizeUpPressed(); }},
        {"size down", DIK_MINUS, true, [](CKdInput& a_Input) { return a_Input.IsSizeDownPressed(); }},
        {"console", DIK_GRAVE, true, [](CKdInput& a_Input) { return a_Input.IsToggleConsolePressed(); }},
        {"console for the handle", DIK_GRAVE, true,
         [](CKdInput& a_Input) { return a_Input.IsToggleConsolePressedFor(a_Input.GetInputHandle(), -1); }},
        {"menu", DIK_ESCAPE, true, [](CKdInput& a_Input) { return a_Input.IsMenuPressed(-1); }},
        {"pause", DIK_P, true, [](CKdInput& a_Input) { return a_Input.IsPausePressed(-1); }},
    };
    for (const SCase& test : cases)
    {
        // Asking with the key up comes first, so that a repeated question has seen the release
        // before the press.
        Hold({});
        EXPECT_FALSE(test.Ask(input)) << test.Question << " without its key";
        Hold({test.Key});
        EXPECT_TRUE(test.Ask(input)) << test.Question << " as the key goes down";
        // Within the 300 ms of the repeat a repeated question waits; a held one answers.
        EXPECT_EQ(test.Ask(input), !test.Repeated) << test.Question << " still held";
        Hold({DIK_UP});
        EXPECT_FALSE(test.Ask(input)) << test.Question << " with another key";
    }
}

TEST_F(KdInputTest, AnExtraKeyCountsAsTheMenuOrPauseAction)
{
    CKdInput& input = CreateGameInput();
    // A repeated action answers a press it has seen go down.
    EXPECT_FALSE(input.IsMenuPressed(VK_TAB));
    EXPECT_FALSE(input.IsPausePressed(VK_TAB));
    Hold({DIK_TAB});
    EXPECT_TRUE(input.IsMenuPressed(VK_TAB));
    EXPECT_TRUE(input.IsPausePressed(VK_TAB));
    // The release is followed by a question, so the next Tab press is a fresh one and the false
    // below comes from the key not matching, not from the repeat's wait.
    Hold({});
    EXPECT_FALSE(input.IsMenuPressed(VK_ESCAPE));
    Hold({DIK_TAB});
    EXPECT_FALSE(input.IsMenuPressed(VK_ESCAPE)) << "another key than the one down";
}

TEST_F(KdInputTest, TheFirstWeaponHeldInOrderIsSelected)
{
    CKdInput& input = CreateGameInput();
    // The result is the digit less one, and the lowest held digit wins whatever the order of
    // pressing: 2 and 4 give 1 both ways. Key 0 selects nothing, like no key at all.
    const std::vector<std::pair<std::vector<int>, int>> cases = {
        {{}, -1}, {{DIK_1}, 0}, {{DIK_2, DIK_4}, 1}, {{DIK_4, DIK_2}, 1}, {{DIK_5}, 4}, {{DIK_0}, -1}};
    for (const auto& [keys, weapon] : cases)
    {
        Hold(keys);
        EXPECT_EQ(input.GetSelectedWeapon(), weapon) << keys.size() << " keys";
    }
}

TEST_F(KdInputTest, TheMouseSteersOnlyWhenAllowedAndNotLooking)
{
    CKdInput& input = CreateGameInput(MOUSE_STEERS);
    m_Host->PostMouseMotion(4, -8);
    m_Window->ReadInputDevices();
    bool moving = false;
    // The motion (4, -8) becomes (0.5, 0, -1) with length sqrt(1.25), so x is 0.5 / 1.118 = 0.447,
    // the same as 1 / sqrt(5).
    ExpectVector(input.ReadMovement(moving), 1.0f / std::sqrt(5.0f), 0.0f, -2.0f / std::sqrt(5.0f),
                 "(0.5, 0, -1) normalised");
    EXPECT_TRUE(moving);
    // No new motion was posted, so a second read finds nothing: steering uses the movement up.
    ExpectVector(input.ReadMovement(moving), 0.0f, 0.0f, 0.0f, "taken");
    EXPECT_FALSE(moving);

    // A key replaces the mouse on its own axis only.
    Hold({DIK_UP});
    m_Host->PostMouseMotion(2, 2);
    m_Window->ReadInputDevices();
    // The mouse alone would give 0.25 on both axes, but the up key puts -1 on z. The length is
    // then sqrt(0.0625 + 1), which divides both.
    ExpectVector(input.ReadMovement(moving), 0.25f / std::sqrt(1.0625f), 0.0f, -1.0f / std::sqrt(1.0625f),
                 "mouse x, key z");

    int dx = 0;
    int dy = 0;
    int buttons = 0;
    input.GetMouseMove(dx, dy, buttons);
    EXPECT_EQ(dx + dy + buttons, 0);
}

TEST_F(KdInputTest, ALookingMouseLeavesItsMovementForOthers)
{
    // Look=1 is enough to stop the steering, although the mouse is allowed.
    ExpectMouseLeftAlone("[Mouse]\nAllowed=1\nLook=1\n");
}

TEST_F(KdInputTest, AMouseNotAllowedLeavesItsMovementForOthers)
{
    ExpectMouseLeftAlone("[Mouse]\nAllowed=0\nLook=0\n");
}

TEST_F(KdInputTest, EveryQueryNeedsInit)
{
    // Built directly and not taken from the application, so Init has not run on it.
    CKdInput input(FakeTime);
    // Failed assertions are collected from here on, which lets all the queries run one after the
    // other.
    RecordAssertions();
    bool moving = false;
    input.ReadMovement(moving);
    input.IsJumpPressed();
    input.IsStrafing();
    input.IsQuitPressed();
    input.IsMenuPressed(-1);
    input.IsToggleConsolePressedFor(nullptr, -1);
    input.GetSelectedWeapon();
    // Without this check an empty list would let the loop below pass with nothing tested.
    ASSERT_FALSE(RecordedAssertions().empty());
    for (const SRecordedAssertion& assertion : RecordedAssertions())
    {
        EXPECT_EQ(assertion.m_Expression, "m_InputHandle != NULL");
        EXPECT_EQ(assertion.m_Message, "You probably forgot to call CZephInput::Init()");
    }
}

TEST_F(KdInputTest, ThePlayerInputTakesItsSnapshotFromTheGamesInput)
{
    CreateGameInput();
    CKdPlayerInput record;
    Hold({DIK_UP, DIK_LEFT, DIK_SPACE});
    // The return value matches IsStrafing of the same snapshot: true with left held, false with
    // back alone.
    EXPECT_TRUE(record.ReadInput()) << "strafing";
    ExpectVector(record.GetMovement(), -DIAGONAL, 0.0f, -DIAGONAL, "snapshot");
    EXPECT_TRUE(record.IsMoving());
    EXPECT_TRUE(record.WantsToJump());
    EXPECT_TRUE(record.IsStrafing());
    EXPECT_FALSE(record.UseSecondSpeeds()) << "the game never walks";

    // Hold also releases up, left and space, so this second snapshot must replace every earlier
    // answer and not add to it.
    Hold({DIK_DOWN});
    EXPECT_FALSE(record.ReadInput());
    ExpectVector(record.GetMovement(), 0.0f, 0.0f, 1.0f, "back");
    EXPECT_FALSE(record.WantsToJump());
    EXPECT_FALSE(record.IsStrafing());
}
