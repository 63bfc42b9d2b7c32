// Runs of each demo sub level on Normal in which the hero, as the menu makes him, stands on
// the ledge by the button, which opens the vault; then he walks from the start's side of
// the room down to the vault: the open lid lets him in, he takes its money bag and the
// sub level counts its one secret found. The teleporter's pad on his way does not take him.
#include "KdDemoRunTest.h"

#include "KDPlayer.h"
#include "KdPlayerProperties.h"
#include "ZephDoorModel.h"
#include "ZephItem.h"
#include "ZephSubLevel.h"

#include "dinput/DirectInput.h"

#include <algorithm>
#include <string>

namespace kd_game_test
{
namespace
{
// On the ledge, beside the button on the wall above it.
const kyVec3d BY_THE_BUTTON{-100.0f, -28.0f, 14.0f};
// On the floor in front of the vault, toward the start; facing it, down the room.
const kyVec3d BEFORE_THE_VAULT{104.0f, -128.0f, 84.0f};
// Frames of 20 ms: the hero has control by the first; the lid is up by the second; Up is
// held from there to the third, the run ends at the fourth.
constexpr int AT_THE_BUTTON = 400;
constexpr int WALK = 480;
constexpr int STOP = 505;
constexpr int LAST_FRAME = 560;

template <typename T> T* Find(const CZephSubLevel& a_SubLevel, const std::string& a_WexName)
{
    for (const CZephGONode* node = a_SubLevel.GetGameObjects().GetHead(); node; node = node->m_Next)
        if (auto* object = dynamic_cast<T*>(node->m_Object); object && object->GetWexName() == a_WexName)
            return object;
    return nullptr;
}

class KdVaultSecretRunTest : public CKdDemoRunTest, public ::testing::WithParamInterface<int>
{
protected:
    void See(CKDPlayer& a_Hero, const CZephSubLevel& a_SubLevel)
    {
        ++m_Frames;
        if (m_Frames == AT_THE_BUTTON)
            a_Hero.PlaceAt(CZephPlayer::GetRaisedPosition(BY_THE_BUTTON), 0.0f);
        if (m_Frames == WALK)
        {
            const auto* vault = Find<CZephDoorModel>(a_SubLevel, "Kluis");
            m_VaultOpen = vault != nullptr && vault->GetDoorIsOpen();
            a_Hero.PlaceAt(CZephPlayer::GetRaisedPosition(BEFORE_THE_VAULT), 0.0f);
            m_Host->PostKey(DIK_UP, true);
        }
        if (m_Frames == STOP)
            m_Host->PostKey(DIK_UP, false);
        if (m_Frames > WALK)
            m_NearestZ = std::min(m_NearestZ, a_Hero.GetPosition().Z);
        if (m_Frames == LAST_FRAME)
        {
            const auto* bag = Find<CZephItem>(a_SubLevel, "Schat");
            m_BagTaken = bag != nullptr && !bag->IsInWorld();
            m_SecretsFound = a_SubLevel.GetNrSecretsFound();
            m_HeroAtEnd = a_Hero.GetPosition();
            CZephApplication::Instance()->SetQuit(true);
        }
    }

    int m_Frames = 0;
    bool m_VaultOpen = false;
    bool m_BagTaken = false;
    int m_SecretsFound = -1;
    float m_NearestZ = BEFORE_THE_VAULT.Z;
    kyVec3d m_HeroAtEnd{};
};

TEST_P(KdVaultSecretRunTest, TheButtonOpensTheVaultAndTheHeroTakesItsSecret)
{
    ASSERT_TRUE(PrepareDemoContent(0));
    WriteNormalPlayer();
    StartAtSubLevel(GetParam());
    RunGame(
        [this](const Frame&)
        {
            CountFrame();
            if (CKDPlayer* hero = HeroInPlay())
                See(*hero, *Game()->GetCurrentSubLevel());
        });

    ASSERT_EQ(m_Frames, LAST_FRAME);
    EXPECT_TRUE(m_VaultOpen) << "the button did not open the vault";
    EXPECT_TRUE(m_BagTaken) << "the hero came no nearer than z " << m_NearestZ << " and ended at ("
                            << m_HeroAtEnd.X << ", " << m_HeroAtEnd.Y << ", " << m_HeroAtEnd.Z << ")";
    EXPECT_EQ(m_SecretsFound, 1);
    EXPECT_NEAR(m_HeroAtEnd.X, BEFORE_THE_VAULT.X, 10.0f) << "the hero was taken away";
}

INSTANTIATE_TEST_SUITE_P(EachSubLevel, KdVaultSecretRunTest, ::testing::Range(1, 6),
                         [](const ::testing::TestParamInfo<int>& a_Info)
                         { return "Level1_" + std::to_string(a_Info.param); });
} // namespace
} // namespace kd_game_test
