// What the mixer plays in a running game: the level's music at the player's music
// volume, and a door heard from the current camera of the sub level the game made
// current, softer far away and to the side it stands on.
#include "KdGameTest.h"

#include "ZephBuiltinNames.h"
#include "ZephDoorModel.h"
#include "ZephEffectMusic.h"
#include "ZephSoundTest.h"

#include "EffectEntities.h"
#include "ModelEntities.h"
#include "SizedBoxRoom.h"

#include <cmath>
#include <string>
#include <vector>

namespace kd_game_test
{
namespace
{
using namespace zeph_sound_test;

// A second of a loud 440 Hz sine, 16-bit mono at 22050 Hz.
sounds::Bytes SineWave()
{
    constexpr int RATE = 22050;
    sounds::Bytes samples;
    for (int i = 0; i < RATE; ++i)
    {
        const auto value = static_cast<int16_t>(16000.0 * std::sin(2.0 * M_PI * 440.0 * i / RATE));
        samples.push_back(static_cast<uint8_t>(value & 0xFF));
        samples.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
    }
    return sounds::PcmWave(1, RATE, 16, samples);
}

// The root mean square of each side of the mixer's interleaved stereo output.
struct SLoudness
{
    double Left = 0.0;
    double Right = 0.0;
};

// A room 4800 units wide and 2560 deep with a door (model 1) near its front wall, a
// secret door without sounds of its own (model 2) and the level's music.
worldfiles::World SoundRoom()
{
    std::vector<worldfiles::Entity> entities = {{{"classname", "worldspawn"}},
                                                worldfiles::EffectMusicTypedef()};
    for (const worldfiles::Entity& typedef_ : worldfiles::ModelTypedefs())
        entities.push_back(typedef_);
    entities.push_back({{"classname", "EffectMusic"},
                        {"name", "muziek"},
                        {"ambient", "Muziek.wav"},
                        {"enabled", "1"},
                        {"fadeintime", "0.1"}});
    for (const worldfiles::Entity& entity : worldfiles::ModelEntities("DoorModel", "Door1", 1, {0, 0, 100},
                                                                      {{"doortype", "1"}, {"enabled", "1"}}))
        entities.push_back(entity);
    for (const worldfiles::Entity& entity :
         worldfiles::ModelEntities("DoorModel", "Secret1", 2, {400, 0, 100},
                                   {{"doortype", "0"}, {"secret", "1"}, {"enabled", "1"}}))
        entities.push_back(entity);
    worldfiles::World world =
        worldfiles::BoxRoomWith({{{-32, -64, 96}, {32, 64, 104}, ""}, {{368, -64, 96}, {432, 64, 104}, ""}},
                                {-2400, -128, 0}, {2400, 128, 2560});
    world.EntData = worldfiles::WriteEntities(entities);
    return world;
}

class KdSoundRunTest : public CKdGameTest
{
protected:
    void SetUp() override
    {
        CKdGameTest::SetUp();
        zeph_sound_test::ResetSoundModules();
        ASSERT_TRUE(fs::exists(SoundModule())) << SoundModule() << " is built with the tests";
        fs::copy_file(SoundModule(), m_Game.HostPath("dsound.so"));
        const sounds::Bytes wave = SineWave();
        for (const char* name : {"Muziek.wav", "OpenDoorNormal.wav", "SecretFound.wav"})
            m_Game.WriteFile(std::string("Sounds/") + name, std::string(wave.begin(), wave.end()));
        m_Game.WriteFile("Levels/Level1_1.bsp", worldfiles::WriteWorld(SoundRoom()));
    }

    void TearDown() override
    {
        CKdGameTest::TearDown();
        zeph_sound_test::ResetSoundModules();
    }

    // The game started with the player file's volumes (percent) on the room, which the
    // level structure makes the current sub level; false when it did not start.
    bool Play(const std::string& a_MusicVolume, const std::string& a_SoundVolume)
    {
        m_Game.WriteFile("Settings/Player1.ini",
                         "[Sound]\nMusicVolume=" + a_MusicVolume + "\nSoundVolume=" + a_SoundVolume + "\n");
        StartGame("[General]\nNrLevels=1\n[Level1]\nNrSubLevels=1\n");
        if (m_Engine == nullptr || !m_Engine->GetSoundSystem()->IsInitialized())
            return false;
        CZephApplication* application = CZephApplication::Instance();
        application->SetCommandLine("-game");
        application->ProcessCommandLine();
        application->InitializeLevelStructure();
        return Game()->GetCurrentSubLevel().IsNotNull();
    }

    // The first object of the class in the current sub level, or the one of that WexName.
    template <class T> T* Find(const std::string& a_WexName = std::string()) const
    {
        const CZephSubLevel& subLevel = *Game()->GetCurrentSubLevel();
        for (const CZephGONode* node = subLevel.GetGameObjects().GetHead(); node; node = node->m_Next)
            if (auto* object = dynamic_cast<T*>(node->m_Object);
                object && (a_WexName.empty() || object->GetWexName() == a_WexName))
                return object;
        return nullptr;
    }

    // The engine wrapper's current camera at a_Position, looking along -Z: +X is to its
    // right.
    void PlaceCamera(const kyVec3d& a_Position)
    {
        const CZephEngine::CameraPointer camera = m_Engine->GetCurrentCamera();
        ASSERT_TRUE(camera.IsNotNull());
        camera->SetPosition(a_Position);
        camera->SetRotation({0.0f, 0.0f, 0.0f});
        ASSERT_TRUE(camera->UpdateXForm());
    }

    // A tenth of a second of what the mixer plays now.
    SLoudness Listen()
    {
        m_Host->ClearAudioBuffer();
        m_Host->RenderAudio(m_Host->GetAudioRate() / 10);
        const std::vector<int16_t>& samples = m_Host->GetAudioBuffer();
        double sums[2] = {0.0, 0.0};
        for (size_t i = 0; i < samples.size(); ++i)
            sums[i % 2] += static_cast<double>(samples[i]) * samples[i];
        const double frames = static_cast<double>(samples.size() / 2);
        return frames > 0 ? SLoudness{std::sqrt(sums[0] / frames), std::sqrt(sums[1] / frames)} : SLoudness{};
    }

    // The music's loudness once it has faded in, with the player file's volumes.
    double MusicLoudness(const std::string& a_MusicVolume, const std::string& a_SoundVolume)
    {
        if (!Play(a_MusicVolume, a_SoundVolume))
            return -1.0;
        auto* music = Find<CZephEffectMusic>();
        EXPECT_NE(music, nullptr);
        if (music == nullptr)
            return -1.0;
        for (int frame = 0; frame < 10 && music->GetState() != CZephEffectMusic::STATE_PLAYING; ++frame)
            music->OnFrameCall(1000 + 50 * frame, 50);
        EXPECT_EQ(music->GetState(), CZephEffectMusic::STATE_PLAYING);
        const CZephEffectMusic::SChannel& channel = music->GetCurrent();
        EXPECT_TRUE(channel.m_Sound.IsNotNull() && channel.m_Sound->GetIsMusic());
        const SLoudness loudness = Listen();
        return (loudness.Left + loudness.Right) / 2.0;
    }
};

TEST_F(KdSoundRunTest, TheLevelsMusicPlaysAtTheMusicVolume)
{
    const double heard = MusicLoudness("100", "0");
    if (IsSkipped())
        return;
    EXPECT_GT(heard, 1000.0) << "music 100, effects 0";
}

TEST_F(KdSoundRunTest, TheLevelsMusicIsSilentAtMusicVolumeZero)
{
    const double heard = MusicLoudness("0", "100");
    if (IsSkipped())
        return;
    EXPECT_EQ(heard, 0.0) << "music 0, effects 100";
}

TEST_F(KdSoundRunTest, ADoorIsHeardFromTheCameraOfTheCurrentSubLevel)
{
    if (!Play("100", "100") || IsSkipped())
        GTEST_SKIP() << "no sound module or driver";
    auto* door = Find<CZephDoorModel>("Door1");
    ASSERT_NE(door, nullptr);
    ASSERT_TRUE(
        m_Engine->GetSoundSystem()->GetSoundDefMgr().GetOrCreateSoundDef(SOUND_OPEN_DOOR_NORMAL).IsNotNull());
    Find<CZephEffectMusic>()->OnCommand("disable", nullptr, {});
    const kyVec3d at = door->GetPosition();
    struct SPlace
    {
        const char* Where;
        kyVec3d Camera;
    };
    const SPlace places[] = {{"ahead at 100", {at.X, at.Y, at.Z + 100.0f}},
                             {"ahead at 2000", {at.X, at.Y, at.Z + 2000.0f}},
                             {"on the left", {at.X + 100.0f, at.Y, at.Z}},
                             {"on the right", {at.X - 100.0f, at.Y, at.Z}}};
    std::vector<SLoudness> heard;
    for (const SPlace& place : places)
    {
        PlaceCamera(place.Camera);
        m_Engine->GetSoundSystem()->RemoveUnusedSounds(false);
        door->PlayDoorOpenSound();
        heard.push_back(Listen());
        SCOPED_TRACE(place.Where);
        EXPECT_GT(heard.back().Left + heard.back().Right, 0.0);
    }
    const auto total = [](const SLoudness& a_Heard) { return a_Heard.Left + a_Heard.Right; };
    // Full volume up to 5 metres (160 units). The door's place lies inside its own solid
    // block, so the way to it counts 1.5 times: 2000 units are heard as 3000, at the
    // logarithmic volume v = 1 - ln(3000 / 160) / ln(5000), which the engine plays
    // (1 - v) x 100 dB softer.
    const double heardAt2000 = kySound3D_Attenuation(3000.0f, 160.0f, 160.0f * 5000.0f);
    const double expected = std::pow(10.0, -(1.0 - heardAt2000) * 100.0 / 20.0);
    EXPECT_NEAR(total(heard[1]) / total(heard[0]), expected, expected * 0.1);
    EXPECT_NEAR(heard[0].Left, heard[0].Right, heard[0].Left * 0.01) << "ahead: both sides alike";
    EXPECT_GT(heard[2].Left, heard[2].Right * 2.0) << "the door on the left";
    EXPECT_GT(heard[3].Right, heard[3].Left * 2.0) << "the door on the right";
    EXPECT_NEAR(total(heard[2]), total(heard[3]), total(heard[2]) * 0.01);
}

TEST_F(KdSoundRunTest, OpeningASecretDoorPlaysTheSecretFoundSound)
{
    if (!Play("100", "100") || IsSkipped())
        GTEST_SKIP() << "no sound module or driver";
    auto* door = Find<CZephDoorModel>("Secret1");
    ASSERT_NE(door, nullptr);
    Find<CZephEffectMusic>()->OnCommand("disable", nullptr, {});
    PlaceCamera(door->GetPosition());
    EXPECT_EQ(Listen().Left, 0.0) << "silent before";
    door->OnCommand("open", nullptr, {});
    for (int frame = 0; frame < 3; ++frame)
        door->OnFrameCall(1000 + 40 * frame, 40);
    EXPECT_TRUE(door->GetSecretFound());
    EXPECT_EQ(Game()->GetCurrentSubLevel()->GetNrSecretsFound(), 1);
    const SLoudness heard = Listen();
    EXPECT_GT(heard.Left, 1000.0);
    EXPECT_GT(heard.Right, 1000.0);
}
} // namespace
} // namespace kd_game_test
