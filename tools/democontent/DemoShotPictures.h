#pragma once
// The pictures of the enemies' shots, one look per kind of shot, and the flare that the
// flash's and the pick-up's rays are drawn with.

#include "BmpWriter.h"

#include <string>
#include <vector>

namespace democontent
{
// One frame of a shot's animation: its file names and its picture with the alpha twin.
struct SShotFrame
{
    std::string m_Colour;
    std::string m_Alpha;
    bmp::Image m_Picture;
    bmp::Image m_Coverage;
};

// Every frame of every enemy shot kind that has frames of its own.
std::vector<SShotFrame> DemoShotFrames();

// The rays' picture: bright and nearly opaque over the whole square, since a ray is a
// triangle between its corners; "kaboom2.bmp" with "kaboom2_a.bmp".
SShotFrame DemoRayFlare();
} // namespace democontent
