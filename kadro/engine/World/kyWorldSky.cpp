// The sky settings of a world, from its file's sky record.
#include "World/kyWorldInternal.h"
#include "World/kyWorldRecord.h"

#include <cmath>

namespace
{
// An axis this close to zero cannot be turned about.
constexpr float MODULE_NearZero = 0.05f;
} // namespace

void kyWorld_SetUpSky(kyWorld* a_World)
{
    const KBSP_Sky& file = a_World->BSP->Sky;
    kyWorld_Sky& sky = a_World->Sky;
    sky.Axis = file.Axis;
    if (std::fabs(sky.Axis.X) < MODULE_NearZero && std::fabs(sky.Axis.Y) < MODULE_NearZero &&
        std::fabs(sky.Axis.Z) < MODULE_NearZero)
        sky.Axis = {1.0f, 0.0f, 0.0f};
    sky.Speed = file.Speed;
    for (int face = 0; face < KBSP_SKY_FACES; ++face)
        sky.Textures[face] = file.Textures[face];
    sky.DrawScale = file.DrawScale;
    sky.Angle = 0.0f;
}
