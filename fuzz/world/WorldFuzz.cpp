// Fuzz target for world creation from a world file. A world that is made has every model
// moved, opened and closed, and its entity sets walked, so that a model or area that the
// world holds no record for shows up.
#include "Engine/kyErrorLog.h"
#include "Engine/kyVFile.h"
#include "Engine/kyXForm3d.h"
#include "Entities/kyEntity.h"
#include "FuzzInputFile.h"
#include "World/kyWorld.h"
#include "World/kyWorldRecord.h"

#include <cstddef>
#include <cstdint>

namespace
{
void ExerciseModels(kyWorld* a_World)
{
    kyXForm3d turn = {};
    kyXForm3d_SetZRotation(&turn, 0.5f);
    for (int i = 0; i < KY_WORLD_MAX_MODELS; ++i)
    {
        kyWorld_Model* model = kyWorld_GetModel(a_World, i);
        kyWorld_SetModelXForm(a_World, model, &turn);
        kyWorld_SetModelOpen(a_World, model, true);
        kyWorld_SetModelOpen(a_World, model, false);
    }
}

void WalkEntities(kyWorld* a_World)
{
    for (int i = 0; i < a_World->NumEntitySets; ++i)
    {
        kyEntity_Set* set = kyWorld_GetEntitySet(a_World, a_World->EntitySets[i].ClassName);
        for (kyEntity* entity = kyEntitySet_GetNextEntity(set, nullptr); entity;
             entity = kyEntitySet_GetNextEntity(set, entity))
            kyEntity_GetUserData(entity);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* a_Data, size_t a_Size)
{
    if (a_Size > 1 << 20)
        return 0;
    kyErrorLog_Reset();
    kyWorld* world = nullptr;
    {
        const FuzzInputFile file(a_Data, a_Size);
        world = kyWorld_Create(file.Get());
    }
    if (world)
    {
        ExerciseModels(world);
        WalkEntities(world);
        kyWorld_Free(world);
    }
    return 0;
}
