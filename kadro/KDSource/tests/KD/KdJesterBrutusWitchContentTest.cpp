// The demo content gives the bosses Jester Max, Mushroom Brutus and the witch what they
// play: actor files with the gun bones and motions they ask for, settings files, their
// voices in the voices folder and the frames of their shots.
#include "RunFolder.h"
#include "TempGameFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
TEST(KdJesterBrutusWitchContentTest, TheDemoContentHoldsTheBossesActorsSettingsVoicesAndShots)
{
    testing_support::TempGameFolder game;
    testing_support::SkipTestUnlessBuilt("democontent");
    ASSERT_TRUE(testing_support::WriteDemoContentInto(game.Path())) << "democontent failed";
    const struct
    {
        const char* m_File;
        std::vector<std::string> m_Names; // the gun bone, then the motions
    } actors[] = {
        {"Actors/maxj.act", {"MAX BIP01 R FINGER01", "idle", "hit", "death", "shoot1", "teleport"}},
        {"Actors/brutusm.act",
         {"BRUTUS BIP01 R FINGER01", "idle", "walkfw", "walkbw", "hit", "death", "shoot1"}},
        {"Actors/witch.act", {"WITCHBIP01 R FINGER0", "start", "idle", "walkfw", "hit", "death", "shoot1"}},
    };
    for (const auto& actor : actors)
    {
        const std::string bytes = game.ReadFile(actor.m_File).value_or("");
        ASSERT_FALSE(bytes.empty()) << actor.m_File;
        for (const std::string& name : actor.m_Names)
            EXPECT_NE(bytes.find(name), std::string::npos) << actor.m_File << ": " << name;
    }
    for (const char* settings : {"JesterMax.ini", "MushroomBrutus.ini", "witch.ini"})
        EXPECT_NE(game.ReadFile(std::string("Settings/") + settings).value_or("").find("[Normal]"),
                  std::string::npos)
            << settings;
    for (const char* voice : {"Mxin0002.wav", "Mxin0003.wav", "Mxin0004.wav", "Brin0011.wav", "Brin0003.wav",
                              "Brin0004.wav", "Grizatt1.wav", "Grizatt2.wav", "Grizhit1.wav", "Grizhit2.wav"})
        EXPECT_EQ(game.ReadFile(std::string("VoiceNL/") + voice).value_or("").rfind("RIFF", 0), 0u) << voice;
    for (const char* frame :
         {"jb0.bmp", "jb3a.bmp", "msh0.bmp", "mshTrailA.bmp", "eball0.bmp", "eball5_A.bmp", "strail.bmp"})
        EXPECT_TRUE(game.Exists(std::string("Bitmaps/") + frame)) << frame;
}
} // namespace
