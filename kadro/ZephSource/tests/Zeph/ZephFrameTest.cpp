// Frames of the engine wrapper on the Glide driver of the headless host: the fog and
// the hide-fog bitmap, the background, a sub level's world and the frame bracket.
#include "WexFileSystem.h"
#include "ZephBitmapMgr.h"
#include "ZephEngineTest.h"
#include "ZephSubLevel.h"

#include "Engine/kyEngineRecord.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace
{
using zeph_engine_test::BitmapFile;
using zeph_engine_test::HIDE_FOG_COLOR;
using zeph_engine_test::IsColor;
using zeph_engine_test::SColor;

constexpr SColor BACKGROUND_COLOR{40, 200, 40};

// The file names the program registers before the tests start, kept before the first
// test's reset takes them out of the file system.
class CProgramFileNames : public ::testing::Environment
{
public:
    // Runs before the first test, while the names are still registered. Only the pointers are
    // copied, so the list does not own the file names.
    void SetUp() override
    {
        const CWexFileSystem* fileSystem = CWexFileSystem::GetInstance();
        for (int i = 0; i < fileSystem->GetFileNameCount(); ++i)
            m_Names.push_back(fileSystem->GetFileName(i));
    }

    // The program's registered name a_Name, or null.
    static CWexFileName* Find(const std::string& a_Name)
    {
        // An exact comparison, case included; the first match wins.
        for (CWexFileName* name : m_Names)
            if (a_Name == name->GetName())
                return name;
        return nullptr;
    }

private:
    // Static, so that tests can call Find without holding the environment object.
    static inline std::vector<CWexFileName*> m_Names;
};
::testing::Environment* const MODULE_ProgramFileNames =
    ::testing::AddGlobalTestEnvironment(new CProgramFileNames);

class ZephFrameTest : public zeph_engine_test::CZephEngineTest
{
protected:
    // The hide-fog bitmap, listed by the world of a sub level so that it can be drawn. The
    // program's loading lists it with the registered textures, which the tests' resets
    // take out of the file system.
    void ListHideFogInAWorld()
    {
        // The sub level is kept in m_SubLevel, so the world that lists the bitmap stays referenced
        // until TearDown.
        m_SubLevel = EnterBoxRoom();
        m_SubLevel->AddBitmap(m_Engine->GetBitmapMgr()->GetOrAddBitmapFromFile("hidefog.bmp"));
    }

    void TearDown() override
    {
        // The fixture's own reference is dropped first, so that it does not outlive the base
        // class's cleanup.
        m_SubLevel = CZephEngine::SubLevelPointer();
        CZephEngineTest::TearDown();
    }

    // One empty frame: whatever shows up on the screen afterwards was drawn by the bracket itself
    // and not by the test.
    void Frame()
    {
        m_Engine->BeginFrame();
        m_Engine->EndFrame();
    }

    int PixelsOfColor(SColor a_Color) const
    {
        const host::HeadlessHost::Frame& frame = m_Host->GetLastFrame();
        int count = 0;
        // The mask removes the top byte, leaving the 24 colour bits for the comparison. IsColor's
        // result is added as 0 or 1.
        for (uint32_t pixel : frame.Pixels)
            count += IsColor(pixel & 0xFFFFFF, a_Color);
        return count;
    }

    CZephEngine::SubLevelPointer m_SubLevel;
};

// The hide-fog bitmap reaches the world as the program registers it: its registered name
// is there again as at the program's start, and entering the sub level lists it.
TEST_F(ZephFrameTest, WithHardwareFogEveryFrameStartsWithTheHideFogBitmap)
{
    // Written before StartEngine, so the setting is in place when the engine comes up.
    m_Game.WriteFile("Settings/Computer.ini", "[Display]\nFogAllowed=1\n");
    StartEngine();
    CWexFileName* hideFog = CProgramFileNames::Find("hidefog.bmp");
    ASSERT_NE(hideFog, nullptr) << "the program registers the hide-fog bitmap";
    // Has to happen before EnterBoxRoom, since it is entering the sub level that lists the
    // registered bitmap in the world.
    CWexFileSystem::GetInstance()->AddFileName(hideFog);
    m_SubLevel = EnterBoxRoom();
    EXPECT_TRUE(m_Engine->GetHideFogBitmapHandle()->GetIsAddedToWorld());
    // The fog values are plain fields, so the test raises m_Changed by hand. The frame that sends
    // them to the engine lowers it again, as checked below.
    m_Engine->m_DistanceFog.m_Enabled = true;
    m_Engine->m_DistanceFog.m_Color[0] = 10.0f;
    m_Engine->m_DistanceFog.m_Changed = true;
    Frame();
    // The bitmap covers the whole 640 by 480 screen, 307200 pixels, because no world is rendered
    // over it in this frame.
    EXPECT_EQ(PixelsOfColor(HIDE_FOG_COLOR), 640 * 480);
    const kyEngine* engine = m_Engine->GetEngine();
    EXPECT_TRUE(engine->FogEnable);
    EXPECT_EQ(engine->FogRed, 10.0f);
    EXPECT_FLOAT_EQ(engine->FogStart, 320.0f * CZephCamera::HARDWARE_ZSCALE);
    EXPECT_FLOAT_EQ(engine->FogEnd, 1600.0f * CZephCamera::HARDWARE_ZSCALE);
    EXPECT_FALSE(m_Engine->m_DistanceFog.m_Changed);

    // A new depth scale of the current camera is sent with the next frame.
    m_Engine->GetCurrentCamera()->SetZScale(0.5f);
    Frame();
    // 1600 * 0.5 = 800. m_Changed was not raised for this frame, so the new depth scale alone
    // caused the fog distances to be sent again.
    EXPECT_FLOAT_EQ(engine->FogEnd, 800.0f);
    EXPECT_EQ(PixelsOfColor(HIDE_FOG_COLOR), 640 * 480);

    m_Engine->m_DistanceFog.m_Enabled = false;
    m_Engine->m_DistanceFog.m_Changed = true;
    Frame();
    EXPECT_FALSE(engine->FogEnable);
    // With the fog off the bitmap is no longer drawn, and the screen shows the black it was
    // cleared to.
    EXPECT_EQ(PixelsOfColor(HIDE_FOG_COLOR), 0) << "a cleared screen";
    EXPECT_EQ(PixelsOfColor(SColor{0, 0, 0}), 640 * 480);
}

TEST_F(ZephFrameTest, FogThatIsNotAllowedIsNeitherSentNorHidden)
{
    m_Game.WriteFile("Settings/Computer.ini", "[Display]\nFogAllowed=0\n");
    StartEngine();
    // The bitmap is made drawable on purpose: its absence below then follows from FogAllowed=0 and
    // not from a world that fails to list it.
    ListHideFogInAWorld();
    m_Engine->m_DistanceFog.m_Enabled = true;
    m_Engine->m_DistanceFog.m_Changed = true;
    Frame();
    EXPECT_FALSE(m_Engine->GetEngine()->FogEnable);
    EXPECT_EQ(PixelsOfColor(HIDE_FOG_COLOR), 0);
}

TEST_F(ZephFrameTest, TheEmptySubLevelListsTheHideFogBitmapToo)
{
    m_Game.WriteFile("Settings/Computer.ini", "[Display]\nFogAllowed=1\n");
    StartEngine();
    // This sub level does not come from EnterBoxRoom, so the test builds its world and adds it to
    // m_EnteredSubLevels itself.
    m_SubLevel = CZephEngine::SubLevelPointer(new CZephSubLevel("empty sublevel"));
    m_SubLevel->CreateEmptyWorld();
    m_EnteredSubLevels.push_back(m_SubLevel);
    EXPECT_TRUE(m_Engine->GetBitmapMgr()->GetOrAddBitmapFromFile("hidefog.bmp")->GetIsAddedToWorld());
    m_Engine->m_DistanceFog.m_Enabled = true;
    m_Engine->m_DistanceFog.m_Changed = true;
    Frame();
    EXPECT_EQ(PixelsOfColor(HIDE_FOG_COLOR), 640 * 480);
}

TEST_F(ZephFrameTest, TheBackgroundIsDrawnUnscaledWhileInUse)
{
    m_Game.WriteFile("Bitmaps/back.bmp", BitmapFile(64, 32, BACKGROUND_COLOR));
    StartEngine();
    m_Engine->SetBackgroundBitmap("back.bmp");
    EXPECT_EQ(m_Engine->GetBitmapCount(), 2);
    Frame();
    // Setting a background does not show it; SetUseBackground has to be called as well.
    EXPECT_EQ(PixelsOfColor(BACKGROUND_COLOR), 0) << "not in use";
    m_Engine->SetUseBackground(true);
    Frame();
    // Exactly 64 * 32 = 2048 pixels: the bitmap is drawn once, neither stretched nor tiled over
    // the screen.
    EXPECT_EQ(PixelsOfColor(BACKGROUND_COLOR), 64 * 32);
    // Pixel (63, 31) is the last corner inside the bitmap and (64, 32) lies just beyond it, which
    // places the bitmap at the screen's origin.
    EXPECT_TRUE(IsColor(ScreenPixel(63, 31), BACKGROUND_COLOR));
    EXPECT_FALSE(IsColor(ScreenPixel(64, 32), BACKGROUND_COLOR));

    m_Engine->SetBackgroundBitmap("");
    // The call above ends the use of the background by itself; the test never passes false to
    // SetUseBackground.
    EXPECT_FALSE(m_Engine->GetUseBackground());
    Frame();
    EXPECT_EQ(PixelsOfColor(BACKGROUND_COLOR), 0);
}

TEST_F(ZephFrameTest, TheWorldOfASubLevelIsRenderedThroughTheCurrentCamera)
{
    StartEngine();
    CZephEngine::SubLevelPointer subLevel = EnterBoxRoom();
    CZephEngine::CameraPointer camera = m_Engine->GetCurrentCamera();
    camera->SetPosition(0.0f, 0.0f, 64.0f);
    camera->SetRotation(kyVec3d{0.0f, 0.0f, 0.0f});
    // Follows the new position and rotation, so that the camera's transform is up to date before
    // the world is rendered.
    camera->UpdateXForm();

    ASSERT_TRUE(m_Engine->BeginFrame());
    EXPECT_TRUE(m_Engine->RenderWorld(subLevel));
    // A null sub level is refused with a false result and not with an assertion, and the frame can
    // still be ended.
    EXPECT_FALSE(m_Engine->RenderWorld(CZephEngine::SubLevelPointer()));
    ASSERT_TRUE(m_Engine->EndFrame());
    // The cleared screen is black, so fewer than 153600 black pixels means that the walls cover
    // more than half of it.
    EXPECT_LT(PixelsOfColor(SColor{0, 0, 0}), 640 * 480 / 2) << "the room's walls fill the screen";
    // The sub level is held in a local here, so the TearDown above has nothing to release for this
    // test.
    m_Engine->RemoveSubLevel(subLevel);
}

// Walks through the calls that belong inside a frame and those that belong outside it, first on
// the wrong side and then on the right one. A failed assertion arrives as a CWexTestAssertion
// exception, so the test can go on after it.
TEST_F(ZephFrameTest, TheFrameBracketIsChecked)
{
    m_Game.WriteFile("Bitmaps/back.bmp", BitmapFile(16, 16, BACKGROUND_COLOR));
    StartEngine();
    m_SubLevel = EnterBoxRoom();
    CZephEngine::BitmapPointer bitmap = m_Engine->GetBitmapMgr()->GetOrAddBitmapFromFile("back.bmp");
    EXPECT_WEXASSERT(m_Engine->EndFrame(), "m_InFrame");
    EXPECT_WEXASSERT(m_Engine->DrawBitmapAt(bitmap, 0, 0), "m_InFrame");
    ASSERT_TRUE(m_Engine->BeginFrame());
    // The refused second BeginFrame leaves the first frame open, which the checks after it rely
    // on.
    EXPECT_WEXASSERT(m_Engine->BeginFrame(), "! m_InFrame");
    EXPECT_WEXASSERT(m_Engine->SetCurrentCamera(m_Engine->GetPlayerCamera()), "! m_InFrame");
    // Written out because the message is compared here. ADD_FAILURE is reached only if AddBitmap
    // returns normally.
    try
    {
        m_Engine->AddBitmap(bitmap);
        ADD_FAILURE() << "no assertion failed";
    }
    catch (const CWexTestAssertion& assertion)
    {
        EXPECT_EQ(assertion.GetMessage(), "Kyrrex can't add bitmaps during frame");
    }
    try
    {
        // DrawBitmap asks for a bitmap listed by a world, and its assertion message names the
        // bitmap. DrawBitmapAt below asks for one added to the engine instead.
        m_Engine->DrawBitmap(bitmap, 0.0f, 1.0f, 0.0f, 1.0f);
        ADD_FAILURE() << "no assertion failed";
    }
    catch (const CWexTestAssertion& assertion)
    {
        EXPECT_EQ(assertion.GetExpression(), "a_Bitmap->GetIsAddedToWorld()");
        EXPECT_EQ(assertion.GetMessage(), "back.bmp");
    }
    EXPECT_WEXASSERT(m_Engine->DrawBitmapAt(bitmap, 0, 0), "a_Bitmap->GetIsAddedToEngine()");
    EXPECT_WEXASSERT(m_SubLevel->AddBitmap(bitmap), "! CZephEngine::Instance().GetInFrame()");
    // The refused calls did no harm to the open frame: it still ends with success.
    EXPECT_TRUE(m_Engine->EndFrame());
    EXPECT_TRUE(m_SubLevel->AddBitmap(bitmap)) << "between frames";

    m_Engine->SetCurrentCamera(m_Engine->GetPlayerCamera());
    EXPECT_EQ(m_Engine->GetCurrentCamera()->GetName(), "PlayerCamera");
    EXPECT_TRUE(m_Engine->AddBitmap(bitmap));
    // Adding and removing must alternate: a second add asserts, and so does a second remove.
    EXPECT_WEXASSERT(m_Engine->AddBitmap(bitmap), "! a_Bitmap->GetIsAddedToEngine()");
    EXPECT_TRUE(m_Engine->RemoveBitmap(bitmap));
    EXPECT_WEXASSERT(m_Engine->RemoveBitmap(bitmap), "a_Bitmap->GetIsAddedToEngine()");
    EXPECT_WEXASSERT(m_Engine->AddBitmap(CZephEngine::BitmapPointer()), "a_Bitmap.IsNotNull()");
}
} // namespace
