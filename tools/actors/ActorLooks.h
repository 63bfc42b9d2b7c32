#pragma once
// How the figures on the hero's chain of bones look: each kind a set of coloured boxes on
// those bones, so that the hero and every enemy kind read by shape and colour while
// their bones, and so their collision boxes, stay the hero's.

#include "MotionFiles.h"

#include <cstdint>
#include <vector>

namespace actorfiles
{
enum class Figure
{
    Hero,
    Zombie,
    Skeleton,
    Frog,
    SpiderGreen,
    SpiderYellow,
    SpiderRed,
    BatGreen,
    BatYellow,
    BatRed,
    GhostGreen,
    GhostYellow,
    GhostRed,
    Plant,
    StoneKnight,
    Gargoyle,
    Guardian,
    MushroomBrutus,
    RaviVavuvo,
    DungeonMax,
    JesterMax,
    Witch,
    MachineTop,
    MachineBase,
    Crate,
};

// One box of a figure in the space of its bone (the hero's bones, numbered as the hero's
// body lists them, and the bones added after them), and the material it is drawn in.
struct FigurePart
{
    int Bone;
    motionfiles::Vec3 Min, Max;
    int Material;
};

struct FigureLook
{
    std::vector<motionfiles::BodyMaterial> Materials;
    std::vector<FigurePart> Parts;
};

FigureLook LookOf(Figure a_Figure);
} // namespace actorfiles
