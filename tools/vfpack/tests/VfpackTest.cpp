/*
 * Checks packing and listing together on files in a temporary game folder: one test packs a small
 * tree and compares the whole listing, the other makes a pack fail and looks at what is left.
 */
#include "Vfpack.h"

#include "TempGameFolder.h"

#include <gtest/gtest.h>

#include <sstream>

namespace
{
class Vfpack : public testing_support::GameFolderTest
{
protected:
    std::string ListOf(const std::string& a_Archive)
    {
        std::ostringstream out;
        std::string error;
        EXPECT_TRUE(vfpack::List(a_Archive, out, error)) << error;
        return out.str();
    }
};

TEST_F(Vfpack, PacksAFolderTreeInNameOrder)
{
    // The files are written out of name order, so the sorted listing must come from the packing.
    m_Game.WriteFile("Hero/Header", "head");
    m_Game.WriteFile("Hero/Body", "body!");
    m_Game.WriteFile("Hero/Motions/Walk", "w");
    m_Game.WriteFile("Hero/Motions/Run", "run");
    m_Game.WriteFile("Hero/Motions/Idle.txt", "idle");
    m_Game.WriteFile("Hero/.hidden", "not packed");
    std::string error;
    ASSERT_TRUE(vfpack::Pack(".\\Hero", ".\\Hero.act", error)) << error;
    EXPECT_EQ(ListOf("Hero.act"),
              "Body 5\nHeader 4\nMotions\\\nMotions\\Idle.txt 4\nMotions\\Run 3\nMotions\\Walk 1\n");
}

TEST_F(Vfpack, AFailedPackLeavesTheOldArchive)
{
    // These bytes are no archive, so the file also serves for the failing List below.
    m_Game.WriteFile("Old.vf", "old bytes");
    std::string error;
    EXPECT_FALSE(vfpack::Pack("Missing", "Old.vf", error));
    EXPECT_NE(error.find("Missing"), std::string::npos);
    EXPECT_EQ(m_Game.ReadFile("Old.vf"), "old bytes");
    std::ostringstream out;
    EXPECT_FALSE(vfpack::List("Old.vf", out, error));
}
} // namespace
