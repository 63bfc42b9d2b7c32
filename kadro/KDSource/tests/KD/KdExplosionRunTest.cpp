// The debug key E in a whole run of "kadro -game" on the demo content: in Level1_1, with
// the secret commands on, the key answers where it made the standard explosion, and a
// frame drawn 300 ms of game time later shows the fireball and its orange light on the
// walls around it.
#include "KdDemoRunTest.h"

#include "KdViewerPlayer.h"
#include "WexFormat.h"
#include "ZephClock.h"
#include "ZephExplosionA.h"
#include "ZephPlayer.h"
#include "ZephSubLevel.h"

#include "dinput/DirectInput.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <string>

namespace kd_game_test
{
namespace
{
using ::testing::HasSubstr;
using ::testing::Not;

// The viewer stands by the room's +x wall, halfway along it, and looks along the room's
// length (a quarter turn from the start's -z), so that the point 200 units ahead, where
// the key puts the explosion, lies inside the room.
const kyVec3d VIEWER_PLACE{120.0f, -128.0f, 64.0f};
constexpr float VIEWER_CLOCK_HEADING = 3.0f;
// Frames of play before the key goes down: the viewer has been placed and the camera
// follows it.
constexpr int FRAMES_BEFORE_KEY = 5;
constexpr int EXPLOSION_AGE_MS = 300;
constexpr int MAX_PLAY_FRAMES = 3000;

// Mean red, green and blue of the pixels of a frame inside or outside a square about the
// middle.
struct SMeanColour
{
    double m_Red = 0.0;
    double m_Green = 0.0;
    double m_Blue = 0.0;
};

SMeanColour MeanColour(const host::HeadlessHost::Frame& a_Frame, int a_HalfSide, bool a_Inside)
{
    SMeanColour mean;
    int count = 0;
    for (int y = 0; y < a_Frame.Height; ++y)
        for (int x = 0; x < a_Frame.Width; ++x)
        {
            const bool inside =
                std::abs(x - a_Frame.Width / 2) < a_HalfSide && std::abs(y - a_Frame.Height / 2) < a_HalfSide;
            if (inside != a_Inside)
                continue;
            const uint32_t pixel = a_Frame.Pixels[static_cast<size_t>(y * a_Frame.Width + x)];
            mean.m_Red += (pixel >> 16) & 0xFF;
            mean.m_Green += (pixel >> 8) & 0xFF;
            mean.m_Blue += pixel & 0xFF;
            ++count;
        }
    if (count > 0)
    {
        mean.m_Red /= count;
        mean.m_Green /= count;
        mean.m_Blue /= count;
    }
    return mean;
}

class KdExplosionRunTest : public CKdDemoRunTest
{
protected:
    // One presented frame of the run.
    void See(const host::HeadlessHost::Frame& a_Frame)
    {
        CKDGame* game = Game();
        if (game->GetCurrentState() != GS_GAME || game->GetCurrentSubLevel().IsNull())
            return;
        CZephSubLevel& subLevel = *game->GetCurrentSubLevel();
        ++m_PlayFrames;
        if (m_PlayFrames == 1)
            Prepare(subLevel);
        else if (m_PlayFrames == FRAMES_BEFORE_KEY)
        {
            m_Before = a_Frame;
            m_Host->PostKey(DIK_E, true);
        }
        else if (m_PlayFrames > FRAMES_BEFORE_KEY && m_Reply.empty())
            SeeReply(subLevel);
        else if (!m_Reply.empty() && ZephGetGameClock().GetTime() - m_ReplyTime >= EXPLOSION_AGE_MS)
        {
            m_After = a_Frame;
            CZephApplication::Instance()->SetQuit(true);
        }
        if (m_PlayFrames > MAX_PLAY_FRAMES)
            CZephApplication::Instance()->SetQuit(true);
    }

    // The viewer to its place; the level's spark spot off, whose flashes light the
    // walls too.
    void Prepare(CZephSubLevel& a_SubLevel)
    {
        if (auto* viewer = dynamic_cast<CZephPlayer*>(a_SubLevel.GetPlayer()))
            viewer->PlaceAt(VIEWER_PLACE, VIEWER_CLOCK_HEADING);
        if (CZephGO* sparks = a_SubLevel.FindGameObjectByWexName("BrokenCable"))
            sparks->OnCommand("disable", nullptr, {});
    }

    // The reply of the key once it shows, with the explosion it made.
    void SeeReply(CZephSubLevel& a_SubLevel)
    {
        const std::string& reply = Game()->GetState(GS_GAME)->GetMessageText();
        if (reply.rfind("Created explosion at:", 0) != 0)
            return;
        m_Reply = reply;
        m_ReplyTime = ZephGetGameClock().GetTime();
        m_Host->PostKey(DIK_E, false);
        for (const CZephGONode* node = a_SubLevel.GetGameObjects().GetHead(); node; node = node->m_Next)
            if (auto* explosion = dynamic_cast<CZephExplosionA*>(node->m_Object))
            {
                m_Explosion = explosion->GetPosition();
                ++m_Explosions;
            }
    }

    int m_PlayFrames = 0;
    host::HeadlessHost::Frame m_Before;
    std::string m_Reply;
    int m_ReplyTime = ZEPHTIME_NONE;
    kyVec3d m_Explosion{};
    int m_Explosions = 0;
    host::HeadlessHost::Frame m_After;
};

// The frames are saved for a person to look at ("/tmp/fx22-before-e.png" and
// "/tmp/fx22-explosion.png").
TEST_F(KdExplosionRunTest, KeyEInLevel1_1ShowsTheFireballAndItsOrangeLightOnTheWalls)
{
    if (!PrepareDemoContent(1))
        GTEST_SKIP() << "democontent or fxraster.so is not built";
    m_Game.WriteFile("VEDUZUV.INI",
                     m_Game.ReadFile("VEDUZUV.INI").value_or("") + "\n[Debug]\nDebugSecretCommands=1\n");
    m_Host->SetFrameObserver([this](const host::HeadlessHost::Frame& a_Frame) { See(a_Frame); });
    CZephApplication* application = CZephApplication::Instance();
    application->SetCommandLine("-game");
    application->ProcessCommandLine();
    application->Start();
    m_Host->SetFrameObserver(nullptr);

    EXPECT_THAT(ErrorLog(), Not(HasSubstr("caught")));
    ASSERT_EQ(m_Explosions, 1) << "the reply: '" << m_Reply << "'";
    EXPECT_LT(std::abs(m_Explosion.X), 128.0f) << "inside the room";
    EXPECT_GT(m_Explosion.Z, 0.0f) << "inside the room";
    EXPECT_LT(m_Explosion.Z, 128.0f) << "inside the room";
    EXPECT_EQ(m_Reply,
              WexFormat("Created explosion at: %f, %f, %f", m_Explosion.X, m_Explosion.Y, m_Explosion.Z));
    ASSERT_EQ(m_After.Width, 640) << "no frame 300 ms after the explosion";
    EXPECT_TRUE(KeepFrame(m_Before, "fx22-before-e.png"));
    EXPECT_TRUE(KeepFrame(m_After, "fx22-explosion.png"));

    // The fireball fills the middle of the view with orange.
    constexpr int FIREBALL_HALF_SIDE = 12;
    const SMeanColour fireball = MeanColour(m_After, FIREBALL_HALF_SIDE, true);
    EXPECT_GT(fireball.m_Red, 200.0);
    EXPECT_GT(fireball.m_Red - fireball.m_Blue, 100.0);
    // Around it the walls are lit with the flash's (255, 192, 0): much more red and green,
    // little more blue.
    constexpr int WALLS_HALF_SIDE = 80;
    const SMeanColour wallsBefore = MeanColour(m_Before, WALLS_HALF_SIDE, false);
    const SMeanColour wallsAfter = MeanColour(m_After, WALLS_HALF_SIDE, false);
    const double redRise = wallsAfter.m_Red - wallsBefore.m_Red;
    const double greenRise = wallsAfter.m_Green - wallsBefore.m_Green;
    const double blueRise = wallsAfter.m_Blue - wallsBefore.m_Blue;
    EXPECT_GT(redRise, 20.0);
    EXPECT_GT(greenRise, redRise * 0.4);
    EXPECT_LT(greenRise, redRise);
    EXPECT_LT(blueRise, redRise * 0.3);
}
} // namespace
} // namespace kd_game_test
