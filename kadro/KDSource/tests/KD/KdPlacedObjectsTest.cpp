// The game's placed actors and buttons in the hero's box room: the target list while
// they are in a sub level, the tree's centre box, the level's bitmap on an actor, and
// buttons that leave the list at their first hit.
#include "KdAnyActor.h"
#include "KdButtonModel.h"
#include "KdHeroTest.h"
#include "KdTargetList.h"

#include "ActorFiles.h"
#include "WexLog.h"
#include "ZephBitmapMgr.h"
#include "ZephEngine.h"

#include "World/kyWorld.h"

#include <gtest/gtest.h>

namespace
{
// Places actors and buttons in the hero test's sub level and follows how they enter and leave the
// game's target list. Each test fills in an entity record, and a helper creates the object from it
// and adds it to the sub level. The records belong to the fixture: actor settings carry over to
// the next actor of the same test, while the button record starts afresh with each AddButton. The
// target list is one shared instance, so tests check that its counts return to zero. An object
// taken out of the sub level must be deleted by the test; the others go with the level.
class KdPlacedObjectsTest : public kd_hero_test::CKdHeroTest
{
protected:
    void SetUp() override
    {
        CKdHeroTest::SetUp();
        // A skip in the base set-up only returns from that function, so this one has to stop by
        // itself before it uses the game.
        if (IsSkipped())
            return;
        using zeph_engine_test::BitmapFile;
        m_Game.WriteFile("Actors/tree.act", actorfiles::WriteActor(actorfiles::SampleActor()));
        m_Game.WriteFile("Bitmaps/bark.bmp", BitmapFile(8, 8, {120, 80, 40}));
        m_Game.WriteFile("Bitmaps/bark_a.bmp", BitmapFile(8, 8, {255, 255, 255}));
        m_Actor.m_Zeph.m_Origin = {60.0f, -100.0f, 64.0f};
        m_Actor.m_Zeph.m_ActorName = "Figure.act";
        m_Actor.m_Zeph.m_Name = "Prop";
    }

    CKdAnyActor* AddActor()
    {
        auto* actor = dynamic_cast<CKdAnyActor*>(CKdAnyActor::CreateFromEntity(&m_Actor));
        // A failed creation is not added but handed back as null, for the caller to assert on.
        if (actor != nullptr)
            m_SubLevel->AddGameObject(actor);
        return actor;
    }

    CKdButtonModel* AddButton(int a_Shootable, int a_MaxSwitchTimes, const char* a_Name = "Knob")
    {
        // Starting from an empty record keeps one case's settings, or a model cleared by a test,
        // out of the next button.
        m_Button = SZephButtonModelEntity{};
        m_Button.m_Origin = {0.0f, -96.0f, 64.0f};
        m_Button.m_Name = a_Name;
        m_Button.m_Model = kyWorld_GetModel(m_SubLevel->GetKyrrexWorld(), 1);
        m_Button.m_ButtonType = 1;
        m_Button.m_Enabled = 1;
        m_Button.m_SwitchOnHit = a_Shootable;
        m_Button.m_MaxSwitchTimes = a_MaxSwitchTimes;
        auto* button = dynamic_cast<CKdButtonModel*>(CKdButtonModel::CreateFromEntity(&m_Button));
        m_SubLevel->AddGameObject(button);
        return button;
    }

    // A log file that does not exist reads as empty text, so a search in it simply finds nothing.
    std::string ErrorLog() const { return m_Game.ReadFile(WexGetErrorLogName()).value_or(""); }

    SKdAnyActorEntity m_Actor{};
    SZephButtonModelEntity m_Button{};
};
} // namespace

TEST_F(KdPlacedObjectsTest, ATargetActorIsListedWhileInASubLevelAndUntilDestroyed)
{
    CKdTargetList& list = CKdTargetList::Instance();
    CKdAnyActor* plain = AddActor();
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(list.GetActorCount(), 0);

    // The flag stays set in the record, so each actor added from here on is a target too.
    m_Actor.m_IsTarget = 1;
    CKdAnyActor* target = AddActor();
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(list.GetActorCount(), 1);
    // Taken out of its sub level, the actor belongs to the test again.
    m_SubLevel->RemoveGameObject(target);
    EXPECT_EQ(list.GetActorCount(), 0);
    delete target;
    target = AddActor();
    EXPECT_EQ(list.GetActorCount(), 1);
    // Destroying is enough to leave the list, even though the actor was not taken out of the sub
    // level first.
    target->DestroyActor();
    EXPECT_EQ(list.GetActorCount(), 0);

    // Deleted with its sub level, a target leaves the list as well.
    AddActor();
    EXPECT_EQ(list.GetActorCount(), 1);
    m_SubLevel->Exit();
    // The level has ended, so the fixture lets go of it before the list is read and before the
    // tear-down runs.
    m_SubLevel = nullptr;
    EXPECT_EQ(list.GetActorCount(), 0);
}

TEST_F(KdPlacedObjectsTest, ATreeInCapitalsGetsACentreBoxOnItsAxisByItsScale)
{
    // The file was written as tree.act, so the capitals show that neither loading nor the tree
    // rule depends on case.
    m_Actor.m_Zeph.m_ActorName = "TREE.ACT";
    m_Actor.m_Zeph.m_Scale = 2.0f;
    CKdAnyActor* tree = AddActor();
    ASSERT_NE(tree, nullptr);
    const kyExtBox box = tree->GetCollisionBox();
    // The half width is 30 times the scale, so scale 2 gives -60 to 60. The box is relative to the
    // actor, whose own origin lies at X 60.
    EXPECT_FLOAT_EQ(box.Min.X, -60.0f);
    EXPECT_FLOAT_EQ(box.Max.X, 60.0f);
    EXPECT_FLOAT_EQ(box.Min.Z, -60.0f);
    EXPECT_FLOAT_EQ(box.Max.Z, 60.0f);
    EXPECT_EQ(box.Max.X - box.Min.X, 120.0f);

    // Any other actor keeps its pose box.
    m_Actor.m_Zeph.m_ActorName = "Figure.act";
    const kyExtBox figure = AddActor()->GetCollisionBox();
    // The scale is still 2 here, so the tree's rule would have made this box 120 wide.
    EXPECT_LT(figure.Max.X - figure.Min.X, 60.0f);
}

TEST_F(KdPlacedObjectsTest, TheBitmapIsWornOnlyWithBothBareNamesThatLoad)
{
    struct SCase
    {
        int m_UseBitmap;
        const char* m_Bitmap;
        const char* m_Alpha;
        bool m_HasBitmap;
        bool m_Reported;
    };
    // The log is read whole for every row, so the one row that is reported has to stay last; a row
    // after it would find the same text again. A missing alpha bitmap only leaves the actor
    // without one, while a name with a path is logged.
    const SCase cases[] = {
        {1, "bark.bmp", "bark_a.bmp", true, false},
        {0, "bark.bmp", "bark_a.bmp", false, false},
        {1, "bark.bmp", "", false, false},
        {1, "bark.bmp", "missing_a.bmp", false, false},
        {1, "..\\bark.bmp", "bark_a.bmp", false, true},
    };
    for (const SCase& c : cases)
    {
        m_Actor.m_UseBitmap = c.m_UseBitmap;
        m_Actor.m_BitmapName = c.m_Bitmap;
        m_Actor.m_AlphaBitmapName = c.m_Alpha;
        m_Actor.m_BitmapRed = 200.0f;
        CKdAnyActor* actor = AddActor();
        ASSERT_NE(actor, nullptr);
        EXPECT_EQ(actor->GetHasBitmap(), c.m_HasBitmap) << c.m_Bitmap << " " << c.m_Alpha;
        EXPECT_EQ(ErrorLog().find("..\\bark.bmp") != std::string::npos, c.m_Reported) << c.m_Bitmap;
    }
    const auto bark = CZephEngine::Instance()->GetBitmapMgr()->FindBitmap("bark.bmp");
    ASSERT_TRUE(bark.IsNotNull());
    EXPECT_TRUE(m_SubLevel->GetBitmapHasBeenAdded(bark));
}

TEST_F(KdPlacedObjectsTest, AShootableButtonLeavesTheListAtItsFirstHitUnlessUnlimited)
{
    struct SCase
    {
        int m_Shootable;
        int m_MaxSwitchTimes;
        bool m_ListedAfterHit;
    };
    // A limit of 3 still drops the button at its first hit; only -1, no limit, keeps it listed.
    // The shootable flag also serves as the expected count before the hit.
    const SCase cases[] = {{0, 0, false}, {1, 0, false}, {1, 3, false}, {1, -1, true}};
    CKdTargetList& list = CKdTargetList::Instance();
    for (const SCase& c : cases)
    {
        CKdButtonModel* button = AddButton(c.m_Shootable, c.m_MaxSwitchTimes);
        EXPECT_EQ(list.GetButtonCount(), c.m_Shootable) << c.m_MaxSwitchTimes;
        button->OnHit(10.0f);
        // The second hit must change nothing: a button that has left stays out, and an unlimited
        // one is not listed twice.
        button->OnHit(10.0f);
        EXPECT_EQ(list.GetButtonCount(), c.m_ListedAfterHit ? 1 : 0) << c.m_MaxSwitchTimes;
        m_SubLevel->RemoveGameObject(button);
        EXPECT_EQ(list.GetButtonCount(), 0);
        delete button;
    }
}

TEST_F(KdPlacedObjectsTest, AnUnnamedButtonIsNumberedAndAnUnboundOneIsDisabled)
{
    CKdButtonModel* button = AddButton(1, 0, nullptr);
    // Searching backwards from position 0 can match only at the start, so this tests the prefix
    // and leaves the number open.
    EXPECT_EQ(button->GetName().rfind("ButtonModel#", 0), 0u);
    EXPECT_EQ(button->GetWexName(), "");
    EXPECT_TRUE(button->GetEnabled());

    // All else in the record is as AddButton left it, so the missing model alone makes the
    // difference.
    m_Button.m_Model = nullptr;
    auto* unbound = dynamic_cast<CKdButtonModel*>(CKdButtonModel::CreateFromEntity(&m_Button));
    m_SubLevel->AddGameObject(unbound);
    EXPECT_FALSE(unbound->GetEnabled());
    EXPECT_NE(ErrorLog().find("Init() failed"), std::string::npos);
    // Deleting a listed button takes it out of the list.
    EXPECT_EQ(CKdTargetList::Instance().GetButtonCount(), 2);
    m_SubLevel->Exit();
    m_SubLevel = nullptr;
    EXPECT_EQ(CKdTargetList::Instance().GetButtonCount(), 0);
}
