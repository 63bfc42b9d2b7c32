// The effects of Level1_1 in whole runs of "kadro -game" on the demo content: the level's
// effect objects, and the debug key E, which with the secret commands on answers where it
// made the standard explosion; a frame drawn 300 ms of game time later shows the fireball
// and its orange light on the walls around it.
#include "KdDemoRunTest.h"

#include "WexFormat.h"
#include "Zeph3DSprite.h"
#include "ZephBitmap.h"
#include "ZephClock.h"
#include "ZephDecal.h"
#include "ZephEffectCorona.h"
#include "ZephEffectDripOoze.h"
#include "ZephEffectMusic.h"
#include "ZephEffectSpark.h"
#include "ZephExplosionA.h"
#include "ZephGameState.h"
#include "ZephPlayer.h"
#include "ZephSubLevel.h"

#include "dinput/DirectInput.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace kd_game_test
{
namespace
{
using ::testing::HasSubstr;
using ::testing::Not;

// The hero stands halfway along the room and looks towards -x (nine o'clock), so that the
// point 200 units ahead of the camera behind him, where the key puts the explosion, lies
// inside the room.
const kyVec3d HERO_FLOOR_POINT{40.0f, -128.0f, 64.0f};
constexpr float HERO_CLOCK_HEADING = 9.0f;
// Frames of play before the key goes down: the hero has been placed and the camera has
// come round behind him.
constexpr int FRAMES_BEFORE_KEY = 250;
constexpr int EXPLOSION_AGE_MS = 300;
constexpr int MAX_PLAY_FRAMES = 3000;

// The pixels of a frame whose distance from its middle lies in [a_From, a_To).
struct SRing
{
    int m_From;
    int m_To;
};

template <class Visit>
void ForEachPixel(const host::HeadlessHost::Frame& a_Frame, SRing a_Ring, Visit a_Visit)
{
    for (int y = 0; y < a_Frame.Height; ++y)
        for (int x = 0; x < a_Frame.Width; ++x)
        {
            const int dx = x - a_Frame.Width / 2;
            const int dy = y - a_Frame.Height / 2;
            const int square = dx * dx + dy * dy;
            if (square < a_Ring.m_From * a_Ring.m_From || square >= a_Ring.m_To * a_Ring.m_To)
                continue;
            const uint32_t pixel = a_Frame.Pixels[static_cast<size_t>(y * a_Frame.Width + x)];
            a_Visit(static_cast<int>((pixel >> 16) & 0xFF), static_cast<int>((pixel >> 8) & 0xFF),
                    static_cast<int>(pixel & 0xFF));
        }
}

// The share of fire-coloured pixels: bright red, some green, little blue.
double FireShare(const host::HeadlessHost::Frame& a_Frame, SRing a_Ring)
{
    int fire = 0;
    int count = 0;
    ForEachPixel(a_Frame, a_Ring,
                 [&](int a_Red, int a_Green, int a_Blue)
                 {
                     fire += a_Red >= 200 && a_Green >= 80 && a_Blue <= 100 ? 1 : 0;
                     ++count;
                 });
    return count > 0 ? static_cast<double>(fire) / count : 0.0;
}

struct SMeanColour
{
    double m_Red = 0.0;
    double m_Green = 0.0;
    double m_Blue = 0.0;
};

SMeanColour MeanColour(const host::HeadlessHost::Frame& a_Frame, SRing a_Ring)
{
    SMeanColour mean;
    int count = 0;
    ForEachPixel(a_Frame, a_Ring,
                 [&](int a_Red, int a_Green, int a_Blue)
                 {
                     mean.m_Red += a_Red;
                     mean.m_Green += a_Green;
                     mean.m_Blue += a_Blue;
                     ++count;
                 });
    if (count > 0)
    {
        mean.m_Red /= count;
        mean.m_Green /= count;
        mean.m_Blue /= count;
    }
    return mean;
}

class KdEffectsRunTest : public CKdDemoRunTest
{
protected:
    // "-game" from the application's start to the end of its main loop; a_Play sees every
    // frame presented in the game state with the current sub level.
    void Run(const std::function<void(const host::HeadlessHost::Frame&, CZephSubLevel&)>& a_Play)
    {
        RunGame(
            [&](const Frame& a_Frame)
            {
                CKDGame* game = Game();
                if (game->GetCurrentState() == GS_GAME && game->GetCurrentSubLevel().IsNotNull())
                    a_Play(a_Frame, *game->GetCurrentSubLevel());
            });
    }

    // One presented frame of play in the run with the key.
    void See(const host::HeadlessHost::Frame& a_Frame, CZephSubLevel& a_SubLevel)
    {
        ++m_PlayFrames;
        if (m_PlayFrames == 1)
            Prepare(a_SubLevel);
        else if (m_PlayFrames == FRAMES_BEFORE_KEY)
        {
            m_Before = a_Frame;
            m_Host->PostKey(DIK_E, true);
        }
        else if (m_PlayFrames > FRAMES_BEFORE_KEY && m_Reply.empty())
            SeeReply(a_SubLevel);
        else if (!m_Reply.empty() && ZephGetGameClock().GetTime() - m_ReplyTime >= EXPLOSION_AGE_MS)
        {
            m_After = a_Frame;
            m_SpritesWithoutAlpha = SpritesWithoutAlpha(a_SubLevel);
            CZephApplication::Instance()->SetQuit(true);
        }
        if (m_PlayFrames > MAX_PLAY_FRAMES)
            CZephApplication::Instance()->SetQuit(true);
    }

    // The hero to his place; the level's spark spot off, whose flashes light the walls
    // too.
    void Prepare(CZephSubLevel& a_SubLevel)
    {
        if (auto* hero = dynamic_cast<CZephPlayer*>(a_SubLevel.GetPlayer()))
            hero->PlaceAt(CZephPlayer::GetRaisedPosition(HERO_FLOOR_POINT), HERO_CLOCK_HEADING);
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

    // The names of the sub level's sprites drawn without an alpha channel: each shows as
    // a square.
    static std::vector<std::string> SpritesWithoutAlpha(CZephSubLevel& a_SubLevel)
    {
        std::vector<std::string> names;
        for (const CZephGONode* node = a_SubLevel.GetGameObjects().GetHead(); node; node = node->m_Next)
            if (const auto* sprite = dynamic_cast<const CZeph3DSprite*>(node->m_Object);
                sprite && sprite->HasBitmap() && sprite->GetBitmap()->GetAlphaBitmap().IsNull())
                names.push_back(sprite->GetName() + " " + sprite->GetBitmap()->GetName());
        return names;
    }

    int m_PlayFrames = 0;
    host::HeadlessHost::Frame m_Before;
    std::string m_Reply;
    int m_ReplyTime = ZEPHTIME_NONE;
    kyVec3d m_Explosion{};
    int m_Explosions = 0;
    host::HeadlessHost::Frame m_After;
    std::vector<std::string> m_SpritesWithoutAlpha;
};

// Level1_1 holds the music "muziek" with its moods, a spot that spits sparks, a bullet hole
// on a wall, the lift's glow and a dripping ooze.
TEST_F(KdEffectsRunTest, Level1_1HasItsMusicSparksDecalCoronaAndOoze)
{
    ASSERT_TRUE(PrepareDemoContent(1));
    std::string musicFile;
    bool sparks = false;
    bool decal = false;
    bool corona = false;
    bool ooze = false;
    Run(
        [&](const host::HeadlessHost::Frame&, CZephSubLevel& a_SubLevel)
        {
            if (const auto* music =
                    dynamic_cast<const CZephEffectMusic*>(a_SubLevel.FindGameObjectByWexName("muziek")))
                musicFile = music->GetMusicFileName(CZephEffectMusic::MUSIC_AMBIENT);
            sparks = dynamic_cast<const CZephEffectSpark*>(a_SubLevel.FindGameObjectByWexName("BrokenCable"));
            const auto* hole =
                dynamic_cast<const CZephDecal*>(a_SubLevel.FindGameObjectByWexName("Kogelgat"));
            decal = hole && hole->GetBitmap().IsNotNull();
            corona = dynamic_cast<const CZephEffectCorona*>(a_SubLevel.FindGameObjectByWexName("LiftGlow"));
            const auto* drops =
                dynamic_cast<const CZephEffectDripOoze*>(a_SubLevel.FindGameObjectByWexName("CeilingOoze"));
            ooze = drops && drops->HasDropBitmap();
            CZephApplication::Instance()->SetQuit(true);
        });

    EXPECT_EQ(musicFile, "MuziekAmbient.wav");
    EXPECT_TRUE(sparks);
    EXPECT_TRUE(decal);
    EXPECT_TRUE(corona);
    EXPECT_TRUE(ooze);
    EXPECT_THAT(ErrorLog(), Not(HasSubstr("Invalid")));
    EXPECT_THAT(ErrorLog(), Not(HasSubstr("caught")));
}

// The frames are saved for a person to look at ("/tmp/fx22-before-e.png" and
// "/tmp/fx22-explosion.png").
TEST_F(KdEffectsRunTest, KeyEInLevel1_1ShowsTheFireballAndItsOrangeLightOnTheWalls)
{
    ASSERT_TRUE(PrepareDemoContent(1));
    m_Game.WriteFile("VEDUZUV.INI",
                     m_Game.ReadFile("VEDUZUV.INI").value_or("") + "\n[Debug]\nDebugSecretCommands=1\n");
    Run([this](const host::HeadlessHost::Frame& a_Frame, CZephSubLevel& a_SubLevel)
        { See(a_Frame, a_SubLevel); });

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
    // The fireball's frames and the smoke it throws out are soft round shapes.
    EXPECT_THAT(m_SpritesWithoutAlpha, ::testing::IsEmpty());

    // The fireball fills the middle of the view with orange; a smoke puff may hide its
    // very middle.
    constexpr SRing FIREBALL{40, 90};
    EXPECT_LT(FireShare(m_Before, FIREBALL), 0.05);
    EXPECT_GT(FireShare(m_After, FIREBALL), 0.5);
    // Further out the walls, floor and ceiling are lit with the flash's (255, 192, 0): much
    // more red and green, little more blue. The view from behind the hero takes in
    // more of the tinted floor and walls, on which green rises about as much as red.
    constexpr SRing WALLS{160, 1000};
    const SMeanColour wallsBefore = MeanColour(m_Before, WALLS);
    const SMeanColour wallsAfter = MeanColour(m_After, WALLS);
    const double redRise = wallsAfter.m_Red - wallsBefore.m_Red;
    const double greenRise = wallsAfter.m_Green - wallsBefore.m_Green;
    const double blueRise = wallsAfter.m_Blue - wallsBefore.m_Blue;
    EXPECT_GT(redRise, 10.0);
    EXPECT_GT(greenRise, redRise * 0.4);
    EXPECT_LT(greenRise, redRise * 1.25);
    EXPECT_LT(blueRise, redRise * 0.3);
}
} // namespace
} // namespace kd_game_test
