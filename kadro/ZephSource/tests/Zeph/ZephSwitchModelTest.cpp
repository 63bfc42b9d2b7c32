// Buttons and triggers on the room's lift: switch limits, commands, code locks, the
// player inside a trigger and the sub levels a trigger may ask for.
#include "ZephModelTest.h"

#include "ZephApplication.h"
#include "ZephButtonModel.h"
#include "ZephGame.h"
#include "ZephTriggerModel.h"

#include <string>
#include <vector>

namespace zeph_model_test
{
namespace
{
// The lift block standing on the floor around z 64; a player at INSIDE stands in it.
const std::vector<Vec3> PRESSED = {{0.0f, -96.0f, 56.0f}, {0.0f, -100.0f, 56.0f}};
// With the player here a trigger starts by itself once stepped; the other tests put him in
// FAR_CORNER so that commands alone act on it.
constexpr kyVec3d INSIDE{0.0f, -128.0f, 64.0f};

class ZephSwitchModelTest : public CZephModelTest
{
protected:
    // A limit of 0 means no limit. The entity is a member of the fixture and not a local, so the
    // address given to Init stays valid after this method returns.
    CZephButtonModel* AddButton(int a_MaxSwitchTimes)
    {
        m_Button = SZephButtonModelEntity{};
        m_Button.m_Origin = {0.0f, -96.0f, 64.0f};
        m_Button.m_Name = "Knob";
        m_Button.m_Model = Lift();
        m_Button.m_ButtonType = 1;
        m_Button.m_Enabled = 1;
        m_Button.m_MaxSwitchTimes = a_MaxSwitchTimes;
        auto* button = new CZephButtonModel(CZephGO::MakeObjectName("Knob", "ButtonModel"));
        button->SetWexName("Knob");
        EXPECT_TRUE(button->Init(&m_Button));
        return Add<CZephButtonModel>(button);
    }
    // Copies the entity into the fixture for the same reason. There is one such copy, so a second
    // trigger in the same test would overwrite the data of the first.
    CZephTriggerModel* AddTrigger(const SZephTriggerEntity& a_Entity)
    {
        m_Trigger = a_Entity;
        return Add<CZephTriggerModel>(CZephTriggerModel::CreateFromEntity(&m_Trigger));
    }
    // An enabled trigger with everything else zero: no limit on triggering, no damage and no sub
    // level. Tests change the copy they get and pass it to AddTrigger.
    SZephTriggerEntity Trigger() const
    {
        SZephTriggerEntity entity{};
        entity.m_Origin = {0.0f, -96.0f, 64.0f};
        entity.m_Name = "Alarm";
        entity.m_Model = Lift();
        entity.m_Enabled = 1;
        entity.m_Debug = 1;
        return entity;
    }
    SZephButtonModelEntity m_Button{};
    SZephTriggerEntity m_Trigger{};
};

// OnCommand returns true even when the button ignores the request, so the result says that the
// command was understood, not that anything moved. That is why the state and the count are checked
// after stepping.
TEST_F(ZephSwitchModelTest, AButtonWithOneSwitchSwitchesOnOnceAndIgnoresSwitchOff)
{
    EnterRoom(LiftPath({0.0f, 0.2f}, PRESSED), FAR_CORNER);
    CZephButtonModel* button = AddButton(1);
    CWexTraceCapture capture;
    EXPECT_TRUE(button->OnCommand("SwitchOff", nullptr, {}));
    Step({button}, 2);
    EXPECT_EQ(button->GetButtonState(), BS_OFF) << "an off button ignores SwitchOff";
    EXPECT_TRUE(button->OnCommand("switch", nullptr, {}));
    Step({button}, 12);
    EXPECT_EQ(button->GetButtonState(), BS_ON);
    EXPECT_EQ(LiftOffset().Y, -100.0f);
    // The refused SwitchOff has left no event in front of these two.
    EXPECT_EQ(Events(capture), (std::vector<std::string>{"SwitchOnCommand( )", "AfterSwitchOnCommand( )"}));

    EXPECT_TRUE(button->OnCommand("SwitchOff", nullptr, {}));
    Step({button}, 12);
    EXPECT_EQ(button->GetButtonState(), BS_ON) << "the one switch is used up";
    EXPECT_EQ(button->GetTimesSwitched(), 1);
}

// A button in motion keeps the request and acts on it at rest. The repeated SwitchOn asks for the
// state it is already moving to and costs no switch, while "switch" reverses it, so two switches
// are counted: on, then off.
TEST_F(ZephSwitchModelTest, RequestsDuringTheMovementWaitUntilTheButtonRests)
{
    EnterRoom(LiftPath({0.0f, 0.2f}, PRESSED), FAR_CORNER);
    CZephButtonModel* button = AddButton(0);
    button->OnCommand("SwitchOn", nullptr, {});
    Step({button}, 2);
    EXPECT_EQ(button->GetButtonState(), BS_SWITCHING_ON);
    button->OnCommand("SwitchOn", nullptr, {});
    button->OnCommand("switch", nullptr, {});
    button->OnHit(0.0f); // not shootable
    // Enough frames for both movements, there and back.
    Step({button}, 20);
    EXPECT_EQ(button->GetButtonState(), BS_OFF) << "the pending switch turned it off again";
    EXPECT_EQ(button->GetTimesSwitched(), 2);
}

// A trigger command enters and leaves in one go, without a frame in between, so both events are
// there at once and the state is back to not triggered. The one trigger is used up by then.
TEST_F(ZephSwitchModelTest, ATriggerWithOneTriggerIgnoresLaterCommands)
{
    EnterRoom(LiftPath({0.0f, 1.0f}, PRESSED), FAR_CORNER);
    SZephTriggerEntity entity = Trigger();
    entity.m_MaxTriggerTimes = 1;
    CZephTriggerModel* trigger = AddTrigger(entity);
    CWexTraceCapture capture;
    EXPECT_TRUE(trigger->OnCommand("trigger", nullptr, {}));
    EXPECT_EQ(Events(capture), (std::vector<std::string>{"CommandOnEnter( )", "CommandOnLeave( )"}));
    capture.Clear();
    // Commands ignore case. The refused one still returns true and is visible in the trace alone,
    // with NULL as the sender because none was given.
    EXPECT_TRUE(trigger->OnCommand("TRIGGER", nullptr, {}));
    EXPECT_TRUE(Events(capture).empty());
    EXPECT_NE(capture.Text().find("IGNORES (MaxTriggerTimes exceeded) trigger command by NULL (NULL)"),
              std::string::npos);
    EXPECT_EQ(trigger->GetTriggerState(), TS_NOT_TRIGGERED);
}

// Pieces are joined in the order they arrive and the whole is compared with the code, ignoring
// case: "ab" does nothing, "abc" matches "ABC".
TEST_F(ZephSwitchModelTest, TheCodeLockTriggersWhenTheAddedPiecesMatch)
{
    EnterRoom(LiftPath({0.0f, 1.0f}, PRESSED), FAR_CORNER);
    CZephTriggerModel* trigger = AddTrigger(Trigger());
    // A code has to be a string; a number is refused with an error and a false result.
    EXPECT_FALSE(trigger->OnCommand("ResetCode", nullptr, {CWSVnt(int32_t{5})}));
    EXPECT_NE(ErrorLog().find("ResetCode( '5' ): invalid codestring"), std::string::npos);
    EXPECT_TRUE(trigger->OnCommand("ResetCode", nullptr, {CWSVnt("ABC")}));
    CWexTraceCapture capture;
    for (const char* piece : {"a", "b"})
        EXPECT_TRUE(trigger->OnCommand("AddCode", nullptr, {CWSVnt(piece)}));
    EXPECT_TRUE(Events(capture).empty());
    EXPECT_TRUE(trigger->OnCommand("AddCode", nullptr, {CWSVnt("c")}));
    EXPECT_EQ(Events(capture), (std::vector<std::string>{"CommandOnEnter( )", "CommandOnLeave( )"}));
    capture.Clear();
    // A match doesn't clear what was entered, so this makes "abcc". By the same rule a second
    // opening would need a ResetCode first.
    EXPECT_TRUE(trigger->OnCommand("AddCode", nullptr, {CWSVnt("c")}));
    EXPECT_TRUE(Events(capture).empty()) << "a longer code-so-far matches nothing";
}

TEST_F(ZephSwitchModelTest, ThePlayerInsideStartsTheTriggerAndTakesDamageUntilHeLeaves)
{
    EnterRoom(LiftPath({0.0f, 1.0f}, PRESSED), INSIDE);
    SZephTriggerEntity entity = Trigger();
    entity.m_DamagePerSecond = 10.0f;
    CZephTriggerModel* trigger = AddTrigger(entity);
    trigger->MoveToTime(0.0f); // the volume around the player
    const float health = m_Player->Properties().m_Health;
    CWexTraceCapture capture;
    // The first of the three frames costs no health; the other two cost 10 per second for 0.08
    // seconds.
    Step({trigger}, 3);
    EXPECT_EQ(trigger->GetTriggerState(), TS_TRIGGERED);
    EXPECT_EQ(Events(capture), std::vector<std::string>{"CommandOnEnter( )"});
    EXPECT_NEAR(m_Player->Properties().m_Health, health - 0.8f, 1e-4f) << "two frames of 40 ms inside";

    m_Player->SetPosition(CTestPlayer::GetRaisedPosition(FAR_CORNER));
    Step({trigger}, 2);
    EXPECT_EQ(trigger->GetTriggerState(), TS_NOT_TRIGGERED);
    // The capture wasn't cleared, so the list still begins with the event of entering, and leaving
    // has added one more.
    EXPECT_EQ(Events(capture), (std::vector<std::string>{"CommandOnEnter( )", "CommandOnLeave( )"}));
}

// A name that can't be loaded, or a path to some other file, must leave the game's request empty,
// although the trigger itself is set off in the same way.
TEST_F(ZephSwitchModelTest, ATriggerAsksOnlyForSubLevelsTheGameCanLoad)
{
    struct SCase
    {
        const char* SubLevel;
        const char* Requested;
    };
    const SCase cases[] = {
        {"Next", "Next"}, {"Room.bsp", "Room.bsp"}, {"Nowhere.bsp", ""}, {"..\\Settings\\Game.ini", ""},
        {"1234", ""}, // no letter: no request at all
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.SubLevel);
        EnterRoom(LiftPath({0.0f, 1.0f}, PRESSED), FAR_CORNER);
        CZephGame* game = CZephApplication::Instance()->GetGame();
        // The game object outlives the rows; without this the request for "Room.bsp" would still
        // be there when the next row expects none.
        game->SetNewSubLevelName("");
        SZephTriggerEntity entity = Trigger();
        entity.m_SubLevel = c.SubLevel;
        CZephTriggerModel* trigger = AddTrigger(entity);
        trigger->OnCommand("trigger", nullptr, {});
        EXPECT_EQ(game->GetNewSubLevelName(), c.Requested);
        // Ends the visit and drops the reference, so that the next row enters a room of its own.
        m_SubLevel->Exit();
        m_SubLevel = nullptr;
    }
    EXPECT_NE(ErrorLog().find("asks for invalid sublevel 'Nowhere.bsp'"), std::string::npos);
}
} // namespace
} // namespace zeph_model_test
