// A sound in a world: the leaves and walls between the camera and the sound decide how
// loud it is heard.
#include "Sound/kySound3D.h"

#include "World/kyCollision.h"
#include "World/kyVis.h"

void kySound3D_ComputeConfig(kyWorld* a_World, const kyXForm3d* a_Camera, const kyVec3d* a_Position,
                             float a_MinDistance, float a_S, float* a_Volume, float* a_Pan,
                             float* a_Frequency)
{
    if (!a_World)
        return;
    const kyVec3d& eye = a_Camera->Translation;
    int eyeLeaf = 0;
    int soundLeaf = 0;
    // Without leaves for the camera or the sound no wall can be told between them: the
    // distance alone sets the volume.
    const bool inLeaves =
        kyWorld_GetLeaf(a_World, &eye, &eyeLeaf) && kyWorld_GetLeaf(a_World, a_Position, &soundLeaf);
    const bool visible = !inLeaves || kyWorld_CanLeafSeeLeaf(a_World, eyeLeaf, soundLeaf);
    kyCollision hit{};
    const bool blocked =
        inLeaves && visible &&
        kyWorld_Collision(a_World, nullptr, nullptr, &eye, a_Position, KY_CONTENTS_SOLID_MASK,
                          KY_COLLIDE_MODELS, 0, nullptr, nullptr, &hit);
    kySound3DConfig config{};
    kySound3D_ComputeHeard(a_Camera, a_Position, a_MinDistance, a_S, visible, blocked, &config);
    *a_Volume = config.Volume;
    *a_Pan = config.Pan;
    *a_Frequency = config.Frequency;
}
