/*
 * Checks splitting, joining and full paths. The first two are tested on text alone, the last
 * against a temporary game folder.
 */
#include "crt/Path.h"
#include "TempGameFolder.h"

#include <gtest/gtest.h>

namespace
{
// The cases cover both separators, dots in folders, several dots in a name, and paths that lack
// some or all parts.
TEST(PathTest, SplitsIntoDriveFolderNameAndExtension)
{
    const struct
    {
        const char* Path;
        crt::PathParts Parts;
    } cases[] = {
        {"c:\\Games\\Kadro\\level1.wld", {"c:", "\\Games\\Kadro\\", "level1", ".wld"}},
        {".\\actors\\Kadro.act", {"", ".\\actors\\", "Kadro", ".act"}},
        {"Levels/sub.dir/name", {"", "Levels/sub.dir/", "name", ""}},
        {"archive.tar.gz", {"", "", "archive.tar", ".gz"}},
        {".profile", {"", "", "", ".profile"}},
        {"\\", {"", "\\", "", ""}},
        {"", {"", "", "", ""}},
    };
    for (const auto& c : cases)
    {
        const crt::PathParts parts = crt::splitpath(c.Path);
        EXPECT_EQ(parts.Drive, c.Parts.Drive) << c.Path;
        EXPECT_EQ(parts.Folder, c.Parts.Folder) << c.Path;
        EXPECT_EQ(parts.Name, c.Parts.Name) << c.Path;
        EXPECT_EQ(parts.Extension, c.Parts.Extension) << c.Path;
    }
}

TEST(PathTest, MakesPathsWithBackslashes)
{
    EXPECT_EQ(crt::makepath("", ".\\actors", "Kadro", "ini"), ".\\actors\\Kadro.ini");
    EXPECT_EQ(crt::makepath("c", "\\Games\\", "a", ".b"), "c:\\Games\\a.b");
    // A drive without a folder gets no separator, since adding one would change a drive-relative
    // path into a rooted one.
    EXPECT_EQ(crt::makepath("c:", "", "a", ""), "c:a");
    EXPECT_EQ(crt::makepath("", "Levels/", "x", ""), "Levels/x");
    // Splitting keeps the final separator and the dot, so joining the parts gives back the same
    // path.
    const crt::PathParts parts = crt::splitpath("\\Levels\\one.wld");
    EXPECT_EQ(crt::makepath(parts.Drive, parts.Folder, parts.Name, parts.Extension), "\\Levels\\one.wld");
}

TEST(PathTest, FullPathsAreRootedAtTheGameFolder)
{
    // Has to exist before the calls and stay until the end of the test.
    testing_support::TempGameFolder game;
    EXPECT_EQ(crt::fullpath(".\\VEDUZUV.INI"), "\\VEDUZUV.INI");
    // A ".." that stays inside the game folder is resolved, while one that would leave it gives no
    // result.
    EXPECT_EQ(crt::fullpath("Levels\\..\\Settings\\GAME.INI"), "\\Settings\\GAME.INI");
    EXPECT_EQ(crt::fullpath("..\\x"), std::nullopt);
    EXPECT_EQ(crt::fullpath("c:\\x"), std::nullopt);
}
} // namespace
