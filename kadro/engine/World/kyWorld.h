#pragma once
// Worlds: the engine's loaded levels. A world holds the data of one world file with its
// models (the doors and lifts that the game moves), the actors placed in it and its
// entity sets. A world is reference-counted: its creator holds the first reference, the
// engine one more while the world is added to it.

#include "Engine/kyDriver.h"
#include "Engine/kyVec3d.h"
#include "Engine/kyXForm3d.h"

struct kyActor;
struct kyBitmap;
struct kyBitmapList;
struct kyBSP;
struct kyCamera;
struct kyEngine;
struct kyEntity_Set;
struct kyMotion;
struct kyVFile;
struct kyWorld;
struct kyWorld_Model;

// Actor render flags.
constexpr int KY_WORLD_ACTOR_MAIN_VIEW = 0x1;
constexpr int KY_WORLD_ACTOR_MIRROR_VIEWS = 0x2;
constexpr int KY_WORLD_ACTOR_ALWAYS_VISIBLE = 0x4; // drawn without the leaf-visibility test
constexpr int KY_WORLD_ACTOR_COLLIDES = 0x8;

// The world of a world file, or for a null file an empty world: one leaf and one model in
// a box from -1000 to 1000. Null (logged) when the file is refused or memory runs out;
// nothing half-built stays behind.
kyWorld* kyWorld_Create(kyVFile* a_File);
bool kyWorld_CreateRef(kyWorld* a_World);
// Drops one reference; the last frees the world and everything it owns.
void kyWorld_Free(kyWorld* a_World);

// World bitmaps: attached to the driver with 3D-texture flags.
bool kyWorld_AddBitmap(kyWorld* a_World, kyBitmap* a_Bitmap);
bool kyWorld_RemoveBitmap(kyWorld* a_World, kyBitmap* a_Bitmap);
bool kyWorld_AttachBitmapsToDriver(kyWorld* a_World, kyDriverTable* a_Driver, float a_Gamma);
bool kyWorld_DetachBitmaps(kyWorld* a_World);
bool kyWorld_SetBitmapGamma(kyWorld* a_World, float a_Gamma);
kyBitmapList* kyWorld_GetBitmapList(kyWorld* a_World);
// The mark set whenever a bitmap enters the list; the engine re-uploads and clears it.
bool kyWorld_GetBitmapsChanged(const kyWorld* a_World);
void kyWorld_SetBitmapsChanged(kyWorld* a_World, bool a_Changed);

// Models. The record of model a_Index (0 to 255), or null.
kyWorld_Model* kyWorld_GetModel(kyWorld* a_World, int a_Index);
// Moves the model about its pivot and recomputes its box, widened by one unit a side.
bool kyWorld_SetModelXForm(kyWorld* a_World, kyWorld_Model* a_Model, const kyXForm3d* a_XForm);
bool kyWorld_GetModelXForm(kyWorld* a_World, const kyWorld_Model* a_Model, kyXForm3d* a_XForm);
// A door's state: connects or parts the model's two areas and makes the next render
// recompute visibility; the state it already has changes nothing.
bool kyWorld_SetModelOpen(kyWorld* a_World, kyWorld_Model* a_Model, bool a_Open);
bool kyWorld_GetModelPivot(kyWorld* a_World, const kyWorld_Model* a_Model, kyVec3d* a_Pivot);
// The root node's box relative to the pivot.
bool kyWorld_GetModelBox(kyWorld* a_World, const kyWorld_Model* a_Model, kyVec3d* a_Mins, kyVec3d* a_Maxs);
// The model's motion from the world file, or null.
kyMotion* kyWorld_GetModelMotion(const kyWorld_Model* a_Model);
void* kyWorld_GetModelUserData(const kyWorld_Model* a_Model);
void kyWorld_SetModelUserData(kyWorld_Model* a_Model, void* a_UserData);
// True when area a_From connects to area a_To; every area connects to itself.
bool kyWorld_AreasConnected(const kyWorld* a_World, int a_From, int a_To);

// Actors: the world holds a reference to each actor placed in it.
bool kyWorld_AddActor(kyWorld* a_World, kyActor* a_Actor, int a_RenderFlags, int a_UserFlags);
// False (logged) for an actor that is not in the world; the last entry takes its place.
bool kyWorld_RemoveActor(kyWorld* a_World, kyActor* a_Actor);
bool kyWorld_SetActorFlags(kyWorld* a_World, kyActor* a_Actor, int a_RenderFlags);
bool kyWorld_SetActorUserFlags(kyWorld* a_World, kyActor* a_Actor, int a_UserFlags);
// The render flags the world keeps for the actor; false (logged) for an actor that is not in it.
bool kyWorld_GetActorFlags(kyWorld* a_World, const kyActor* a_Actor, int* a_RenderFlags);

// The set of the entity class a_ClassName (ignoring case), or of all entities for null;
// null when there is none.
kyEntity_Set* kyWorld_GetEntitySet(kyWorld* a_World, const char* a_ClassName);
// The world's entity sets from its entity data: false (logged) when the data is damaged.
bool kyWorld_CreateEntitySets(kyWorld* a_World);
void kyWorld_DestroyEntitySets(kyWorld* a_World);

// Counted at every render.
int kyWorld_GetRenderFrame(const kyWorld* a_World);

// The module context that the world, light and surface modules work on.
bool kyWorld_SetCurrentEngine(kyEngine* a_Engine);
bool kyWorld_SetCurrentWorld(kyWorld* a_World);
bool kyWorld_SetCurrentBSP(kyBSP* a_BSP);
kyEngine* kyWorld_GetCurrentEngine();
kyWorld* kyWorld_GetCurrentWorld();
kyBSP* kyWorld_GetCurrentBSP();
