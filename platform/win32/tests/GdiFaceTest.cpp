/*
 * Checks how a Windows face name and a weight lead to a font file on the machine that runs the
 * tests. Each row is put through FamilyOfFaceName and FaceFile, and the resulting file must also
 * exist.
 */
#include "win32/GdiFaces.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace
{
using win32::gdi::FaceFamily;

struct FaceCase
{
    const char* Name;
    int Weight;
    FaceFamily Family;
    const char* File;
};

TEST(GdiFaces, FaceNamesMapToTheNearestInstalledFace)
{
    // Letter case doesn't matter, and an empty or null name falls back to the sans family. Weights
    // 599 and 600 mark the border between regular and bold; 0 counts as regular.
    const FaceCase cases[] = {
        {"Times New Roman", 400, FaceFamily::Serif, "DejaVuSerif.ttf"},
        {"georgia", 700, FaceFamily::Serif, "DejaVuSerif-Bold.ttf"},
        {"Arial", 0, FaceFamily::Sans, "DejaVuSans.ttf"},
        {"MS Sans Serif", 599, FaceFamily::Sans, "DejaVuSans.ttf"},
        {"Verdana", 600, FaceFamily::Sans, "DejaVuSans-Bold.ttf"},
        {"Courier New", 400, FaceFamily::Mono, "DejaVuSansMono.ttf"},
        {"LUCIDA CONSOLE", 900, FaceFamily::Mono, "DejaVuSansMono-Bold.ttf"},
        {"DejaVu Sans Mono", 400, FaceFamily::Mono, "DejaVuSansMono.ttf"},
        {"", 400, FaceFamily::Sans, "DejaVuSans.ttf"},
        {nullptr, 400, FaceFamily::Sans, "DejaVuSans.ttf"},
    };
    for (const FaceCase& face : cases)
    {
        SCOPED_TRACE(face.Name != nullptr ? face.Name : "(null)");
        EXPECT_EQ(win32::gdi::FamilyOfFaceName(face.Name), face.Family);
        const std::filesystem::path file = win32::gdi::FaceFile(face.Name, face.Weight);
        // Only the file name is compared, so the table doesn't depend on the directory.
        EXPECT_EQ(file.filename().string(), face.File);
        // Every face the mapping picks is installed with the build's packages.
        EXPECT_TRUE(std::filesystem::exists(file)) << file;
    }
}
} // namespace
