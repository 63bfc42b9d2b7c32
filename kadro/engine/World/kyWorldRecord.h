#pragma once
// The world record, shared by the world's modules.

#include "Engine/kyVec3d.h"
#include "Engine/kyXForm3d.h"
#include "World/kyBSPRecord.h"
#include "World/kyWorldStats.h"

#include <cstdint>

struct kyActor;
struct kyBitmapList;
struct kyEntity_Set;
struct kyLight_WorldData;
struct kyUserPoly;
struct kyWorld_Tables;
struct kyUser_WorldState;

// A world holds every model, area and entity set that a world file may have.
constexpr int KY_WORLD_MAX_MODELS = KBSP_MAX_MODELS;
constexpr int KY_WORLD_MAX_AREAS = KBSP_MAX_AREAS;
constexpr int KY_WORLD_MAX_ENTITY_SETS = 256;

// Model render flags.
constexpr int32_t KY_WORLD_MODEL_MAIN_VIEW = 0x1;
constexpr int32_t KY_WORLD_MODEL_MIRROR_VIEWS = 0x2;

// The runtime record of one model of the file; model 0 is the static world.
struct kyWorld_Model
{
    int32_t Index;
    kyXForm3d XForm;  // about Pivot: a file point p lies at XForm(p - Pivot) + Pivot
    kyVec3d BaseMins; // the root node's box in file coordinates
    kyVec3d BaseMaxs;
    kyVec3d Mins; // the box of the transformed model
    kyVec3d Maxs;
    kyVec3d Pivot;
    kyVec3d Center; // of the base box
    int32_t VisFrame;
    void* UserData;
    const KBSP_Model* FileModel; // null for a record the file has no model for
    int32_t Open;
    int32_t RenderFlags;
};

// The runtime entry of one leaf.
struct kyWorld_Leaf
{
    int32_t VisFrame;
    int32_t Parent; // the node above the leaf
    kyUserPoly* UserPolys;
};

struct kyWorld_Sky
{
    kyVec3d Axis; // turned about; never near zero
    float Speed;
    int32_t Textures[KBSP_SKY_FACES]; // world bitmap indices, -1 for none
    float DrawScale;
    float Angle; // radians
};

struct kyWorld_ActorEntry
{
    kyActor* Actor;
    int32_t RenderFlags;
    int32_t UserFlags;
};

struct kyWorld_EntitySetEntry
{
    const char* ClassName; // null for the set of all entities; owned by that set
    kyEntity_Set* Set;
};

struct kyWorld
{
    int32_t VisFrame;
    int32_t RenderFrame;
    int32_t CurrentLeaf; // -1 until visibility was computed
    int32_t ForceVis;
    int32_t VisValid;
    kyBSP* BSP;
    kyWorld_Leaf* Leaves;      // one per leaf of the file
    kyWorld_Tables* Tables;    // surfaces, world bitmaps and visibility; null until built
    kyUser_WorldState* User;   // user polygons and fog lights; null until made
    uint8_t* AreaConnectivity; // [a * KY_WORLD_MAX_AREAS + b]: area a connects to area b
    kyWorld_Sky Sky;
    kyLight_WorldData* Light;
    int32_t NumActors;
    kyWorld_ActorEntry* Actors;
    int32_t NumEntitySets;
    kyWorld_EntitySetEntry EntitySets[KY_WORLD_MAX_ENTITY_SETS]; // entry 0 holds every entity
    kyWorld_RenderStats RenderStats;
    kyBitmapList* BitmapList;
    kyXForm3d LastCameraXForm;
    int32_t RefCount;
    bool BitmapsChanged;
    kyWorld_Model Models[KY_WORLD_MAX_MODELS];
};
