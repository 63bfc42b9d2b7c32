// A whole run of Level1_1 with the game's own hero, keys posted to the host as a player
// presses them: the opening cut scene with its spoken line, the briefing on the
// communicator, a jump, a walk along the camera's view into the ooze pool and the death
// there, and the respawn at the save point. The sounds are followed in the sound trace.
#include "KdDemoRunTest.h"

#include "CharAnimActor.h"
#include "KdCutScene.h"
#include "KdDop.h"
#include "KdHUD.h"
#include "KdHudIconKinds.h"
#include "KDPlayer.h"
#include "KdPlayerProperties.h"
#include "WexTraceCapture.h"
#include "ZephClock.h"
#include "ZephCommunicator.h"
#include "ZephDebugSwitches.h"

#include "dinput/DirectInput.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace kd_game_test
{
namespace
{
using ::testing::HasSubstr;
using ::testing::Not;

// The steps of the run, each ended by what the test waits for.
enum EStep
{
    STEP_CUT_SCENE, // the bars shown with the line
    STEP_BRIEFING,  // the bars gone and control back, the briefing shown
    STEP_JUMP,      // control back: jump held until the jump sound
    STEP_LAND,      // the landing sound
    STEP_WALK,      // up held until the ooze hurts
    STEP_DEATH,     // standing in the ooze until dead
    STEP_RESPAWN,   // back at the save point
    STEP_DONE,      // the frame after, with the respawn motion
};

// The walk is judged over its first frames at most.
constexpr int WALK_FRAMES = 8;
// The game clock runs on real time: the run is ended after this much of it in play.
constexpr int MAX_PLAY_TIME = 60000;
// Up stays held this long after the ooze first hurts, to take the hero well into it.
constexpr int WADE_TIME = 300;

// The frame's pixel at a point given in fractions of the screen.
uint32_t PixelAt(const host::HeadlessHost::Frame& a_Frame, float a_X, float a_Y)
{
    const int x = std::min(static_cast<int>(a_X * static_cast<float>(a_Frame.Width)), a_Frame.Width - 1);
    const int y = std::min(static_cast<int>(a_Y * static_cast<float>(a_Frame.Height)), a_Frame.Height - 1);
    return a_Frame.Pixels[static_cast<size_t>(y * a_Frame.Width + x)] & 0xFFFFFF;
}

int Red(uint32_t a_Pixel)
{
    return static_cast<int>((a_Pixel >> 16) & 0xFF);
}
int Green(uint32_t a_Pixel)
{
    return static_cast<int>((a_Pixel >> 8) & 0xFF);
}
int Blue(uint32_t a_Pixel)
{
    return static_cast<int>(a_Pixel & 0xFF);
}

// Pixels of the cut scene's near-white text colour inside the rectangle; the glyphs blend with
// the scene at their edges, so a dark room leaves them a little below white.
int WhitePixelsIn(const host::HeadlessHost::Frame& a_Frame, const SKdScreenRect& a_Rect)
{
    int count = 0;
    for (int y = static_cast<int>(a_Rect.m_Top * a_Frame.Height);
         y < static_cast<int>(a_Rect.m_Bottom * a_Frame.Height); ++y)
        for (int x = static_cast<int>(a_Rect.m_Left * a_Frame.Width);
             x < static_cast<int>(a_Rect.m_Right * a_Frame.Width); ++x)
        {
            const uint32_t pixel = a_Frame.Pixels[static_cast<size_t>(y * a_Frame.Width + x)];
            count += Red(pixel) > 215 && Green(pixel) > 215 && Blue(pixel) > 215;
        }
    return count;
}

// The HUD's health bar value, after the HUD drew the frame; -1 without one.
int HudHealth(const CKDPlayer& a_Hero)
{
    const CKdHUD* hud = a_Hero.GetKdHUD();
    const auto* bar = hud ? dynamic_cast<const CKdHudIconContainer*>(hud->GetDefine(2)) : nullptr;
    return bar ? bar->GetValue() : -1;
}

// The horizontal unit direction from a_From to a_To.
kyVec3d FlatDirection(const kyVec3d& a_From, const kyVec3d& a_To)
{
    const float dx = a_To.X - a_From.X;
    const float dz = a_To.Z - a_From.Z;
    const float length = std::sqrt(dx * dx + dz * dz);
    return length > 0.0f ? kyVec3d{dx / length, 0.0f, dz / length} : kyVec3d{0.0f, 0.0f, 0.0f};
}

class KdHeroRunTest : public CKdDemoRunTest
{
protected:
    void TearDown() override
    {
        m_Trace.reset();
        GET_GLOBAL_SETTING_DebugSound().SetValue("0");
        CKdDemoRunTest::TearDown();
    }

    // The sound files played since the last call, from the sound trace, in order.
    void CollectPlayedSounds()
    {
        static const std::string PLAYED = "Played sound sample ";
        const std::vector<std::string>& lines = m_Trace->Lines();
        for (; m_LinesSeen < lines.size(); ++m_LinesSeen)
        {
            const std::string& line = lines[m_LinesSeen];
            const size_t at = line.find(PLAYED);
            if (at != std::string::npos)
                m_Played.push_back(line.substr(at + PLAYED.size(),
                                               line.find(' ', at + PLAYED.size()) - (at + PLAYED.size())));
        }
    }
    // Whether a sound whose file name holds a_Name was played, from the a_From'th on.
    bool WasPlayed(const std::string& a_Name, size_t a_From = 0) const
    {
        for (size_t i = a_From; i < m_Played.size(); ++i)
            if (m_Played[i].find(a_Name) != std::string::npos)
                return true;
        return false;
    }

    // One frame of play: the test's part in the step the run is at.
    void See(const Frame& a_Frame, CKDPlayer& a_Hero)
    {
        CollectPlayedSounds();
        const int now = ZephGetGameClock().GetTime();
        if (m_Step == STEP_RESPAWN)
            m_LongestFrame = std::max(m_LongestFrame, now - m_PreviousFrameTime);
        m_PreviousFrameTime = now;
        m_LastPosition = a_Hero.GetPosition();
        const auto& properties = dynamic_cast<const CKdPlayerProperties&>(*a_Hero.GetGameProperties());
        CKdCutScene& scene = a_Hero.GetCutScene();
        CZephCommunicator* communicator = a_Hero.GetCommunicator();
        switch (m_Step)
        {
        case STEP_CUT_SCENE:
            if (scene.GetPhase() == CKdCutScene::PHASE_SHOWN && !scene.GetText().empty())
            {
                m_CutSceneFrame = a_Frame;
                m_TextBox = scene.GetLayout().TextBox;
                m_Step = STEP_BRIEFING;
            }
            break;
        case STEP_BRIEFING:
            // Once the scene's bars have gone and the message has faded in.
            if (a_Hero.IsControlEnabled() && scene.GetPhase() == CKdCutScene::PHASE_OFF)
            {
                m_BriefingFrame = a_Frame;
                m_BriefingState = communicator->GetState();
                m_CommLayout = communicator->GetLayout();
                m_BriefingOffset = communicator->GetOffset();
                m_Step = STEP_JUMP;
            }
            break;
        case STEP_JUMP:
            if (!m_JumpHeld)
            {
                m_SoundsBeforeJump = m_Played.size();
                m_Host->PostKey(DIK_SPACE, true);
                m_JumpHeld = true;
            }
            else if (m_JumpHeld && WasPlayed("KdJump1.wav", m_SoundsBeforeJump))
            {
                m_Host->PostKey(DIK_SPACE, false);
                m_Step = STEP_LAND;
            }
            break;
        case STEP_LAND:
            if (WasPlayed("kdland1.wav", m_SoundsBeforeJump))
            {
                m_HudHealthAtStart = HudHealth(a_Hero);
                m_WalkStart = a_Hero.GetPosition();
                m_CameraFacing = FlatDirection(a_Hero.GetDop()->GetCameraPosition(), m_WalkStart);
                m_SoundsBeforeWalk = m_Played.size();
                m_Host->PostKey(DIK_UP, true);
                m_Step = STEP_WALK;
            }
            break;
        case STEP_WALK:
            // Up is let go WADE_TIME after the ooze first hurts, however fast the frames, so
            // that the hero stays in it; the walk is judged before the first hurt.
            if (m_FirstHurtTime == 0 && WasPlayed("Kdgen1.wav", m_SoundsBeforeWalk))
                m_FirstHurtTime = now;
            if (m_FirstHurtTime != 0 && now - m_FirstHurtTime >= WADE_TIME)
            {
                m_Host->PostKey(DIK_UP, false);
                m_Step = STEP_DEATH;
            }
            else if (m_FirstHurtTime == 0 && ++m_WalkFrames <= WALK_FRAMES)
            {
                m_WalkMotion = a_Hero.GetActor()->GetMotion().GetMotionName();
                m_WalkDirection = FlatDirection(m_WalkStart, a_Hero.GetPosition());
            }
            break;
        case STEP_DEATH:
            if (m_HudHealthInOoze < 0 && HudHealth(a_Hero) < m_HudHealthAtStart)
            {
                m_HudHealthInOoze = HudHealth(a_Hero);
                m_OozeFrame = a_Frame;
            }
            if (a_Hero.IsDead())
            {
                m_DeathTime = now;
                m_LivesBeforeDeath = properties.GetLives();
                m_Step = STEP_RESPAWN;
            }
            else
                m_SoundsBeforeDeath = m_Played.size();
            break;
        case STEP_RESPAWN:
            if (m_DeathMotion.empty())
            {
                m_DeathMotion = a_Hero.GetActor()->GetMotion().GetMotionName();
                m_DeathSoundPlayed = WasPlayed("KdGen7.wav", m_SoundsBeforeDeath);
            }
            if (a_Hero.IsRespawning())
            {
                m_RespawnTime = now;
                m_RespawnPosition = a_Hero.GetPosition();
                m_SavePoint = CZephPlayer::GetRaisedPosition(properties.GetSavePointPosition());
                m_LivesAfterRespawn = properties.GetLives();
                m_Step = STEP_DONE;
            }
            break;
        case STEP_DONE:
            m_RespawnMotion = a_Hero.GetActor()->GetMotion().GetMotionName();
            CZephApplication::Instance()->SetQuit(true);
            break;
        }
    }

    // Made by the test once the fixture's trace is reset.
    std::unique_ptr<CWexTraceCapture> m_Trace;
    size_t m_LinesSeen = 0;
    std::vector<std::string> m_Played;
    EStep m_Step = STEP_CUT_SCENE;
    int m_WalkFrames = 0;

    Frame m_CutSceneFrame;
    SKdScreenRect m_TextBox;
    Frame m_BriefingFrame;
    SZephCommLayout m_CommLayout;
    int m_BriefingState = 0;
    float m_BriefingOffset = -1.0f;
    bool m_JumpHeld = false;
    size_t m_SoundsBeforeJump = 0;
    kyVec3d m_WalkStart{};
    kyVec3d m_CameraFacing{};
    kyVec3d m_WalkDirection{};
    std::string m_WalkMotion;
    size_t m_SoundsBeforeWalk = 0;
    int m_FirstHurtTime = 0;
    int m_PlayStart = 0;
    int m_HudHealthAtStart = -1;
    int m_HudHealthInOoze = -1;
    Frame m_OozeFrame;
    // Game times of the frames that first saw the hero dead and respawned, and the
    // longest frame in between.
    int m_DeathTime = 0;
    int m_LivesBeforeDeath = -1;
    size_t m_SoundsBeforeDeath = 0;
    std::string m_DeathMotion;
    bool m_DeathSoundPlayed = false;
    int m_RespawnTime = 0;
    kyVec3d m_LastPosition{};
    int m_PreviousFrameTime = 0;
    int m_LongestFrame = 0;
    kyVec3d m_RespawnPosition{};
    kyVec3d m_SavePoint{};
    int m_LivesAfterRespawn = -1;
    std::string m_RespawnMotion;
};
} // namespace

// The frames of the scene, the briefing and the ooze are saved for a person to look at
// ("/tmp/kd-hero-cutscene.png", "/tmp/kd-hero-briefing.png", "/tmp/kd-hero-ooze.png").
TEST_F(KdHeroRunTest, TheHeroPlaysLevel1_1FromItsCutSceneToItsDeathInTheOozeAndItsRespawn)
{
    ASSERT_TRUE(PrepareDemoContent(0, true));
    GET_GLOBAL_SETTING_DebugSound().SetValue("1");
    m_Trace = std::make_unique<CWexTraceCapture>();
    int playFrames = 0;
    RunGame(
        [&](const Frame& a_Frame)
        {
            CKDPlayer* hero = HeroInPlay();
            if (hero == nullptr)
                return;
            See(a_Frame, *hero);
            ++playFrames;
            if (m_PlayStart == 0)
                m_PlayStart = ZephGetGameClock().GetTime();
            if (ZephGetGameClock().GetTime() - m_PlayStart > MAX_PLAY_TIME)
                CZephApplication::Instance()->SetQuit(true);
        });
    EXPECT_THAT(ErrorLog(), Not(HasSubstr("caught")));
    ASSERT_EQ(m_Step, STEP_DONE) << "the run stopped at step " << m_Step << " after " << playFrames
                                 << " frames of play, the hero last at (" << m_LastPosition.X << ", "
                                 << m_LastPosition.Y << ", " << m_LastPosition.Z << ")";

    // The cut scene: black bars at the top and bottom, the line's white text between.
    ASSERT_EQ(m_CutSceneFrame.Width, 640);
    EXPECT_TRUE(KeepFrame(m_CutSceneFrame, "kd-hero-cutscene.png"));
    EXPECT_EQ(PixelAt(m_CutSceneFrame, 0.5f, 0.005f), 0u) << "the top bar";
    EXPECT_EQ(PixelAt(m_CutSceneFrame, 0.5f, 0.995f), 0u) << "the bottom bar";
    EXPECT_GT(WhitePixelsIn(m_CutSceneFrame, m_TextBox), WhitePixelsIn(m_OozeFrame, m_TextBox) + 50)
        << "the line's text";

    // The briefing: the panel's gold rim and the guide's portrait, a face on blue.
    EXPECT_TRUE(KeepFrame(m_BriefingFrame, "kd-hero-briefing.png"));
    EXPECT_EQ(m_BriefingState, CZephCommunicator::STATE_OPEN);
    EXPECT_FLOAT_EQ(m_BriefingOffset, 0.0f) << "the panel is up";
    ASSERT_FALSE(m_CommLayout.Assets.empty());
    const SZephCommAsset& panel = m_CommLayout.Assets.front();
    const uint32_t rim =
        PixelAt(m_BriefingFrame, (panel.ScreenLeft + 2.0f) / 640.0f, (panel.ScreenTop + 2.0f) / 480.0f);
    EXPECT_GT(Red(rim), Blue(rim) + 60) << std::hex << rim;
    const SZephCommRect& portrait = m_CommLayout.Portrait;
    const uint32_t face = PixelAt(m_BriefingFrame, (portrait.Left + portrait.Right) / 2.0f,
                                  (portrait.Top + portrait.Bottom) / 2.0f);
    const uint32_t ground = PixelAt(m_BriefingFrame, portrait.Left + (portrait.Right - portrait.Left) * 0.05f,
                                    portrait.Top + (portrait.Bottom - portrait.Top) * 0.05f);
    EXPECT_GT(Red(face), 180) << std::hex << face;
    EXPECT_GT(Red(face), Blue(face)) << std::hex << face;
    EXPECT_GT(Blue(ground), Red(ground) + 60) << std::hex << ground;

    // Up walks the hero the way the camera looks.
    EXPECT_EQ(m_WalkMotion, "walkfw");
    EXPECT_GT(m_WalkDirection.X * m_CameraFacing.X + m_WalkDirection.Z * m_CameraFacing.Z, 0.95f)
        << "walked (" << m_WalkDirection.X << ", " << m_WalkDirection.Z << "), camera facing ("
        << m_CameraFacing.X << ", " << m_CameraFacing.Z << ")";

    // The ooze hurts: the light voice, and the HUD's health falls.
    EXPECT_TRUE(KeepFrame(m_OozeFrame, "kd-hero-ooze.png"));
    EXPECT_GE(m_HudHealthInOoze, 0) << "the HUD's health never fell from " << m_HudHealthAtStart;
    EXPECT_LT(m_HudHealthInOoze, m_HudHealthAtStart);

    // Death, and 2000 ms later the hero stands at its save point with one life less.
    EXPECT_TRUE(m_DeathSoundPlayed);
    EXPECT_EQ(m_DeathMotion, "death");
    // Both moments are seen at the frame after they happen, and the respawn asked for at
    // 2000 ms is carried out at the frame after that.
    EXPECT_GE(m_RespawnTime - m_DeathTime, 2000 - m_LongestFrame);
    EXPECT_LE(m_RespawnTime - m_DeathTime, 2000 + 3 * m_LongestFrame)
        << "in frames of up to " << m_LongestFrame << " ms";
    EXPECT_NEAR(m_RespawnPosition.X, m_SavePoint.X, 1e-3f);
    EXPECT_NEAR(m_RespawnPosition.Z, m_SavePoint.Z, 1e-3f);
    EXPECT_EQ(m_LivesAfterRespawn, m_LivesBeforeDeath - 1);
    EXPECT_EQ(m_RespawnMotion, "re-spawn");
}
} // namespace kd_game_test
