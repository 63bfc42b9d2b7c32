#pragma once
// The frame lists of the projectile kinds: numbered pairs of a colour and an alpha
// bitmap name, their registration for the start-up preload, and the frame time every
// kind uses.

#include "ZephFileSystem.h"

#include <memory>
#include <string>
#include <vector>

// The numbers a_First to a_Last, each put once into both printf-style formats.
struct SKdFramePairs
{
    const char* m_ColorFormat;
    const char* m_AlphaFormat;
    int m_First;
    int m_Last;
};

// The four sparks of the enemies' shot and the hero's plain shot.
constexpr SKdFramePairs KD_SPARK_FRAMES{"Spark_%02d.bmp", "Spark_a_%02d.bmp", 1, 4};

// Appends the pairs, colour name then alpha name, in order.
void KdAppendFramePairs(std::vector<std::string>& a_Names, const SKdFramePairs& a_Pairs);

// Each frame of a projectile shows this long, in ms.
constexpr int KD_PROJECTILE_FRAME_TIME = 50;

// A kind's frames registered as static file names in the bitmaps folder, each alpha
// bitmap first and the colour bitmap bound to it; owns the names for the whole run.
class CKdFrameFileNames
{
public:
    explicit CKdFrameFileNames(const SKdFramePairs& a_Pairs);

private:
    std::vector<std::unique_ptr<CZephAlphaBitmapFileName>> m_Alphas;
    std::vector<std::unique_ptr<CZeph3DBitmapFileName>> m_Colors;
};
