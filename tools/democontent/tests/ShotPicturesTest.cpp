// The shots' pictures: every kind flies as a picture of its own, and the rays' flare is
// bright where a ray's triangle takes its texture, the corners of the square.
#include "DemoShotPictures.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace
{
using democontent::SShotFrame;

struct SRgba
{
    int Red, Green, Blue, Alpha;
};

SRgba At(const SShotFrame& a_Frame, int a_X, int a_Y)
{
    // Three bytes per pixel, blue first, with no padding between rows: in a picture 16 wide, pixel
    // (2, 1) starts at byte 3 * 18 = 54. The coverage has the same layout, and its first channel
    // serves as alpha.
    const size_t at = 3 * static_cast<size_t>(a_Y * a_Frame.m_Picture.Width + a_X);
    return {a_Frame.m_Picture.Pixels[at + 2], a_Frame.m_Picture.Pixels[at + 1], a_Frame.m_Picture.Pixels[at],
            a_Frame.m_Coverage.Pixels[at]};
}

// The kind of a frame: its file name up to the frame number.
std::string KindOf(const std::string& a_Name)
{
    // "kaboom2.bmp" gives "kaboom". A name without digits comes back whole, extension included.
    return a_Name.substr(0, a_Name.find_first_of("0123456789"));
}

// The average colour of the covered pixels, coarsely, and the covered share.
std::string LookOf(const SShotFrame& a_Frame)
{
    long red = 0, green = 0, blue = 0, covered = 0;
    for (int y = 0; y < a_Frame.m_Picture.Height; ++y)
        for (int x = 0; x < a_Frame.m_Picture.Width; ++x)
            if (const SRgba pixel = At(a_Frame, x, y); pixel.Alpha > 128)
            {
                red += pixel.Red;
                green += pixel.Green;
                blue += pixel.Blue;
                ++covered;
            }
    // Keeps the divisions below from dividing by zero.
    if (covered == 0)
        return "nothing";
    // Steps of 40 make close colours equal: a mean red of 199 gives 4, and 200 gives 5. The share
    // is in eighths of a 16 x 16 picture, so 128 covered pixels give 4.
    return std::to_string(red / covered / 40) + "," + std::to_string(green / covered / 40) + "," +
           std::to_string(blue / covered / 40) + " " + std::to_string(covered * 8 / (16 * 16));
}

TEST(ShotPictures, EachKindOfShotHasItsOwnFramesAndLook)
{
    const std::map<std::string, int> expected = {{"bn", 4},  {"snot", 6}, {"jb", 4},   {"mb", 4},
                                                 {"msh", 4}, {"skl_", 4}, {"eball", 6}};
    std::map<std::string, int> frames;
    std::map<std::string, std::string> firstLook;
    for (const SShotFrame& frame : democontent::DemoShotFrames())
    {
        SCOPED_TRACE(frame.m_Colour);
        const std::string kind = KindOf(frame.m_Colour);
        EXPECT_EQ(KindOf(frame.m_Alpha), kind);
        EXPECT_EQ(frame.m_Picture.Width, 16);
        EXPECT_EQ(frame.m_Coverage.Pixels.size(), frame.m_Picture.Pixels.size());
        EXPECT_NE(LookOf(frame), "nothing");
        // Only the first frame of each kind is kept for the comparison of looks, while each frame
        // is counted.
        if (frames[kind]++ == 0)
            firstLook[kind] = LookOf(frame);
    }
    // Comparing whole maps catches a missing kind, an unexpected one and a wrong number of frames
    // alike.
    EXPECT_EQ(frames, expected);
    std::set<std::string> looks;
    for (const auto& [kind, look] : firstLook)
        looks.insert(look);
    EXPECT_EQ(looks.size(), firstLook.size()) << "two kinds of shot look alike";
}

TEST(ShotPictures, TheRaysFlareIsBrightAndOpaqueAtEveryCorner)
{
    const SShotFrame flare = democontent::DemoRayFlare();
    EXPECT_EQ(flare.m_Colour, "kaboom2.bmp");
    EXPECT_EQ(flare.m_Alpha, "kaboom2_a.bmp");
    // Taken from the width and used for both axes, so the flare has to be square.
    const int last = flare.m_Picture.Width - 1;
    for (const auto& [x, y] : {std::pair{0, 0}, {last, 0}, {0, last}, {last, last}, {last / 2, last / 2}})
    {
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        const SRgba pixel = At(flare, x, y);
        // The sum must reach 570 of 765, an average of 190 per channel; a single weaker channel
        // may be made up by the others.
        EXPECT_GE(pixel.Red + pixel.Green + pixel.Blue, 3 * 190);
        EXPECT_GE(pixel.Alpha, 190);
    }
}
} // namespace
