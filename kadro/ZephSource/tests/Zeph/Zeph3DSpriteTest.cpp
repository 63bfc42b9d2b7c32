// Sprites bind their bitmaps to the sub level they join, draw one camera-facing polygon
// a frame while they may, and live as long as their life time or their animation.
#include "ZephActorWorldTest.h"

#include "WexTraceCapture.h"
#include "Zeph3DSprite.h"
#include "ZephAnimatedSprite.h"
#include "ZephBitmapMgr.h"
#include "ZephDebugSwitches.h"
#include "ZephEngine.h"
#include "ZephFileSystem.h"

#include "World/kyUser.h"

#include <gtest/gtest.h>

namespace
{
// A cell that is done at its first firing.
class CMODULE_DoneCell : public CZephAnimationCell
{
public:
    CMODULE_DoneCell() : CZephAnimationCell(0) {}
    const char* GetClassName() const override { return "CMODULE_DoneCell"; }
};

// Builds one cell per entry into a sub level, or none.
class CMODULE_Blast : public CZephAnimatedSprite
{
public:
    // The sprite makes up its own numbered name, so several blasts can share one sub level, and
    // the flag settles whether its animation ever gets a cell.
    explicit CMODULE_Blast(bool a_WithCell)
        : CZephAnimatedSprite(CZephGO::MakeNumberedName("Blast")), m_WithCell(a_WithCell)
    {
    }
    // Counts the DoCreateAnimation calls, which the tests compare with the number of times the
    // sprite joined a sub level.
    int m_Builds = 0;

protected:
    // Without the flag only the count goes up and the animation stays empty, which the tests
    // expect to end the sprite on its first frame.
    void DoCreateAnimation() override
    {
        ++m_Builds;
        if (m_WithCell)
            GetAnimation().AddCell(std::make_unique<CMODULE_DoneCell>());
    }

private:
    bool m_WithCell;
};

class Zeph3DSpriteTest : public CZephActorWorldTest
{
protected:
    void SetUp() override
    {
        CZephActorWorldTest::SetUp();
        m_Game.WriteFile("Bitmaps/Glow.bmp", zeph_engine_test::BitmapFile(2, 2, {90, 90, 90}));
    }

    // Joins the room enabled at the point.
    template <class Sprite> Sprite* Add(Sprite* a_Sprite, const kyVec3d& a_Position = {0.0f, 0.0f, 64.0f})
    {
        // Position and enabled state are set before joining, because the bitmap is bound during
        // AddGameObject and the tests look at the sprite right after it.
        a_Sprite->SetPosition(a_Position);
        a_Sprite->SetEnabled(true);
        m_SubLevel->AddGameObject(a_Sprite);
        return a_Sprite;
    }

    // Sprites hand back this very address from GetBitmapFileName, so the tests compare pointers
    // and not file names.
    CZeph3DBitmapFileName m_Glow{ZEPH_BITMAPS_FOLDER, "Glow.bmp", nullptr, false, 0, true};
};
} // namespace

TEST_F(Zeph3DSpriteTest, TwoSpritesOnOneBitmapAddItToTheWorldOnce)
{
    EnterRoom();
    // The room may bring bitmaps of its own, so only the difference counts: two sprites on one
    // file raise it by one.
    const int before = m_SubLevel->GetBitmapCount();
    CZeph3DSprite* first = Add(new CZeph3DSprite(CZephGO::MakeNumberedName("Glow"), &m_Glow));
    CZeph3DSprite* second = Add(new CZeph3DSprite(CZephGO::MakeNumberedName("Glow"), &m_Glow));
    EXPECT_EQ(m_SubLevel->GetBitmapCount(), before + 1);
    // Stops the test here if loading failed, since GetBitmap asserts on a sprite without a bitmap.
    ASSERT_TRUE(first->HasBitmap());
    EXPECT_EQ(first->GetBitmap().Get(), second->GetBitmap().Get());
    EXPECT_TRUE(m_SubLevel->GetBitmapHasBeenAdded(first->GetBitmap()));
}

TEST_F(Zeph3DSpriteTest, DebugSpriteTracesTheBitmapAndItsAddition)
{
    EnterRoom();
    SwitchOn(GET_GLOBAL_SETTING_DebugSprite());
    // The capture has to exist before the sprites join, as both lines are traced while joining.
    CWexTraceCapture trace;
    CZeph3DSprite* first = Add(new CZeph3DSprite(CZephGO::MakeNumberedName("Glow"), &m_Glow));
    Add(new CZeph3DSprite(CZephGO::MakeNumberedName("Glow"), &m_Glow));
    const std::string name = first->GetName();
    EXPECT_NE(trace.Text().find("sprite " + name + " uses bitmap Glow.bmp"), std::string::npos);
    EXPECT_NE(trace.Text().find("sprite " + name + " adds bitmap Glow.bmp to world"), std::string::npos);
    // Searches again from one character past the first hit, so a second addition by the other
    // sprite would be found. The check above has already made sure that there is a first hit.
    EXPECT_EQ(trace.Text().find("adds bitmap", trace.Text().find("adds bitmap") + 1), std::string::npos);
}

TEST_F(Zeph3DSpriteTest, FileNameLoadsOnJoiningOrAtOnceInsideASubLevel)
{
    EnterRoom();
    auto* outside = new CZeph3DSprite(CZephGO::MakeNumberedName("Glow"), nullptr);
    // Outside a sub level only the file name is kept; the bitmap itself arrives with Add.
    outside->SetBitmapFileName(&m_Glow);
    EXPECT_FALSE(outside->HasBitmap());
    Add(outside);
    EXPECT_TRUE(outside->HasBitmap());

    CZeph3DSprite* inside = Add(new CZeph3DSprite(CZephGO::MakeNumberedName("Glow"), nullptr));
    EXPECT_FALSE(inside->HasBitmap());
    // This sprite is already in the room, so setting the name loads the bitmap without another
    // join.
    inside->SetBitmapFileName(&m_Glow);
    EXPECT_TRUE(inside->HasBitmap());
    EXPECT_EQ(inside->GetBitmapFileName(), &m_Glow);

    // Setting a null bitmap clears the file name as well, so name and bitmap do not disagree
    // afterwards.
    inside->SetBitmap(nullptr);
    EXPECT_FALSE(inside->HasBitmap());
    EXPECT_EQ(inside->GetBitmapFileName(), nullptr);
    EXPECT_WEXASSERT(inside->GetBitmap(), "m_Bitmap.IsNotNull()");
}

TEST_F(Zeph3DSpriteTest, LeavingReleasesTheBitmapAndADirectBitmapJoinsTheWorld)
{
    EnterRoom();
    CZeph3DSprite* sprite = Add(new CZeph3DSprite(CZephGO::MakeNumberedName("Glow"), &m_Glow));
    // Removal releases the bitmap but not the sprite, which is still read here and deleted by hand
    // at the end.
    m_SubLevel->RemoveGameObject(sprite);
    EXPECT_FALSE(sprite->HasBitmap());

    auto* direct = new CZeph3DSprite(CZephGO::MakeNumberedName("Glow"), nullptr);
    // The bitmap comes straight from the manager, with no file name on the sprite. Joining must
    // still add it to the world.
    direct->SetBitmap(CZephEngine::Instance()->GetBitmapMgr()->GetOrAddBitmapFromFile("Glow.bmp"));
    Add(direct);
    EXPECT_TRUE(m_SubLevel->GetBitmapHasBeenAdded(direct->GetBitmap()));
    delete sprite;
}

TEST_F(Zeph3DSpriteTest, RendersOnlyWhenEnabledVisibleAndWithBitmap)
{
    EnterRoom();
    kyWorld* world = m_SubLevel->GetKyrrexWorld();
    CZeph3DSprite* sprite = Add(new CZeph3DSprite(CZephGO::MakeNumberedName("Glow"), &m_Glow));
    CZeph3DSprite* bare = Add(new CZeph3DSprite(CZephGO::MakeNumberedName("Bare"), nullptr));
    // Taken after both sprites joined, so the one polygon counted next comes from the two direct
    // OnRender calls: one from the sprite, none from the bare one.
    const int before = kyWorld_GetNumUserPolys(world);
    sprite->OnRender();
    bare->OnRender();
    EXPECT_EQ(kyWorld_GetNumUserPolys(world), before + 1);
    sprite->Hide(false);
    sprite->OnRender();
    EXPECT_EQ(kyWorld_GetNumUserPolys(world), before + 1);
    // Shown again first, so that being disabled is the only reason left for drawing nothing.
    sprite->Show();
    sprite->SetEnabled(false);
    sprite->OnRender();
    EXPECT_EQ(kyWorld_GetNumUserPolys(world), before + 1);
}

TEST_F(Zeph3DSpriteTest, LifeTimeEndsAfterItsFirstFrameUnlessUnlimited)
{
    // Neither sprite joins a sub level: the test calls their frames itself and deletes them. The
    // brief one keeps the life time it was built with.
    auto* brief = new CZeph3DSprite(CZephGO::MakeNumberedName("Brief"), nullptr);
    auto* lasting = new CZeph3DSprite(CZephGO::MakeNumberedName("Lasting"), nullptr);
    lasting->SetLifeTime(ZEPHTIME_NONE);
    // The repeated 1000 shows that the end depends on time passed and not on the number of calls:
    // the brief sprite survives both and goes at 1016.
    for (int now : {1000, 1000, 1016, 100000})
    {
        brief->OnFrameCall(now, 16);
        lasting->OnFrameCall(now, 16);
        EXPECT_EQ(brief->GetScheduledForDestroy(), now > 1000) << now;
    }
    EXPECT_FALSE(lasting->GetScheduledForDestroy());
    delete brief;
    delete lasting;
}

TEST_F(Zeph3DSpriteTest, LiveCountCoversEverySpriteClass)
{
    const int before = CZeph3DSprite::GetLiveCount();
    auto* sprite = new CZeph3DSprite(CZephGO::MakeNumberedName("Glow"), nullptr);
    // The blast is built through the animated class and still raises the count of the base class,
    // hence the two.
    auto* blast = new CMODULE_Blast(false);
    EXPECT_EQ(CZeph3DSprite::GetLiveCount(), before + 2);
    delete sprite;
    delete blast;
    EXPECT_EQ(CZeph3DSprite::GetLiveCount(), before);
}

TEST_F(Zeph3DSpriteTest, AnimatedSpriteBuildsOnEveryEntryAndEndsWithItsCells)
{
    EnterRoom();
    CMODULE_Blast* empty = Add(new CMODULE_Blast(false));
    CMODULE_Blast* blast = Add(new CMODULE_Blast(true));
    EXPECT_EQ(blast->m_Builds, 1);
    // An animation without cells is over at once, so one frame is enough.
    empty->OnFrameCall(1000, 16);
    EXPECT_TRUE(empty->GetScheduledForDestroy());
    blast->OnFrameCall(1000, 16);
    EXPECT_TRUE(blast->GetScheduledForDestroy());

    // Leaving does not empty the animation: the second entry builds again and adds its cell to the
    // first, giving two builds and two cells.
    auto* wanderer = new CMODULE_Blast(true);
    Add(wanderer);
    m_SubLevel->RemoveGameObject(wanderer);
    Add(wanderer);
    EXPECT_EQ(wanderer->m_Builds, 2);
    EXPECT_EQ(wanderer->GetAnimation().GetCellCount(), 2);
    // The life time already counts as used up on the first frame and stays so four seconds later.
    // The negated comparison would also accept a fraction that is not a number.
    for (int now : {1000, 5000})
    {
        wanderer->OnFrameCall(now, 16);
        EXPECT_FALSE(wanderer->GetLifeTime().GetFraction() < 1.0f);
    }
}
