#pragma once
// Actors: skinned, animated figures. An actor definition, loaded once from an actor file,
// holds one body and a list of motions and is shared by every actor made from it. Each
// actor has its own pose, boxes for collision and culling, the application's pointer and,
// while it belongs to a world, a puppet that draws it there.

#include "Engine/kyExtBox.h"
#include "Engine/kyVec3d.h"
#include "Engine/kyXForm3d.h"

struct kyActor;
struct kyActor_Def;
struct kyBitmap;
struct kyBody;
struct kyCamera;
struct kyEngine;
struct kyFrustum;
struct kyMotion;
struct kyVFile;
struct kyWorld;

// The bone index of the root joint; a null bone name names it too.
constexpr int KY_ACTOR_ROOT_BONE = -1;
// The actor file's header: its tag and the one version read.
constexpr const char* KY_ACTOR_FILE_TAG = "ACTR";
constexpr int KY_ACTOR_FILE_VERSION = 0xF1;

// Definitions.

// No body, no motions.
kyActor_Def* kyActor_DefCreate();
// Reads an actor file (a packed file system holding "Header", "Body" and "Motions") from
// a_File's position; null (engine error) when any part of it is refused.
kyActor_Def* kyActor_DefCreateFromFile(kyVFile* a_File);
// One more reference beyond the creator's.
void kyActor_DefCreateRef(kyActor_Def* a_Def);
// Drops a reference while one is held (false, the pointer kept); otherwise frees the
// body and the motions, clears the caller's pointer and returns true.
bool kyActor_DefDestroy(kyActor_Def** a_Def);
// Takes ownership of a_Body, destroying the old one; refused while any actor uses the
// definition.
bool kyActor_SetBody(kyActor_Def* a_Def, kyBody* a_Body);
kyBody* kyActor_GetBody(const kyActor_Def* a_Def);
int kyActor_GetMotionCount(const kyActor_Def* a_Def);
// Null outside the motions.
kyMotion* kyActor_GetMotion(const kyActor_Def* a_Def, int a_Index);
// The first motion of exactly that name (letter case counts); null when none.
kyMotion* kyActor_GetMotionByName(const kyActor_Def* a_Def, const char* a_Name);
bool kyActor_DefHasBone(const kyActor_Def* a_Def, const char* a_Name);

// Actors.

// An actor with one joint per bone of the definition's body, outside any world. Null
// (engine error) for a definition without a body.
kyActor* kyActor_Create(kyActor_Def* a_Def);
void kyActor_CreateRef(kyActor* a_Actor);
// Drops a reference while one is held; otherwise frees pose and puppet, releases the
// definition and clears the caller's pointer.
void kyActor_Destroy(kyActor** a_Actor);
kyActor_Def* kyActor_GetActorDef(const kyActor* a_Actor);
void* kyActor_GetUserData(const kyActor* a_Actor);
void kyActor_SetUserData(kyActor* a_Actor, void* a_UserData);

// Every joint takes a_Motion at a_Time; a_XForm, when given, places the root. Either may
// be null.
bool kyActor_SetPose(kyActor* a_Actor, kyMotion* a_Motion, float a_Time, const kyXForm3d* a_XForm);
// Blends a_Motion at a_Time into the current pose: 0 keeps it, 1 replaces it; the amount
// is eased in and out.
bool kyActor_BlendPose(kyActor* a_Actor, kyMotion* a_Motion, float a_Time, const kyXForm3d* a_XForm,
                       float a_Amount);
// The bone's transform relative to its parent; for the root (null name), the actor's
// placement in the world. False (engine error naming the bone) for a bone the body lacks.
bool kyActor_SetBoneAttachment(kyActor* a_Actor, const char* a_BoneName, const kyXForm3d* a_XForm);
// The bone's world transform in the current pose.
bool kyActor_GetBoneTransform(kyActor* a_Actor, const char* a_BoneName, kyXForm3d* a_XForm);
// Scales every joint's attachment translation and every box taken from the pose.
void kyActor_SetScale(kyActor* a_Actor, float a_ScaleX, float a_ScaleY, float a_ScaleZ);

// The collision box, relative to a bone's position. The box is stored even when the bone
// is not found; the call then keeps the previous bone and returns false.
bool kyActor_SetExtBox(kyActor* a_Actor, const kyExtBox* a_Box, const char* a_CenterBoneName);
// The collision box moved to its bone's current position (no rotation).
bool kyActor_GetExtBox(kyActor* a_Actor, kyExtBox* a_Box);
// The culling box, relative to a bone's position; an all-zero box switches culling off.
// A bone the body lacks changes nothing (false).
bool kyActor_SetCullBox(kyActor* a_Actor, const kyExtBox* a_Box, const char* a_CenterBoneName);
bool kyActor_GetCullBox(kyActor* a_Actor, kyExtBox* a_Box, bool* a_Enabled);
// The axis-aligned box around every bone's box in the current pose; false when no bone
// has a box.
bool kyActor_GetPoseExtBox(kyActor* a_Actor, kyExtBox* a_Box);

// The puppet's lighting options. Colours are 0 to 255; the reference bone goes by name
// (null: the root), and reading it back leaves a_LightReferenceBoneName untouched when it
// names no bone. False (engine error) for an actor outside any world.
bool kyActor_GetLightingOptions(kyActor* a_Actor, bool* a_UseFillLight, kyVec3d* a_FillLightNormal,
                                float* a_FillLightRed, float* a_FillLightGreen, float* a_FillLightBlue,
                                float* a_AmbientLightRed, float* a_AmbientLightGreen,
                                float* a_AmbientLightBlue, bool* a_UseAmbientLightFromFloor,
                                int* a_MaximumDynamicLightsToUse, const char** a_LightReferenceBoneName,
                                bool* a_PerBoneLighting);
bool kyActor_SetLightingOptions(kyActor* a_Actor, bool a_UseFillLight, const kyVec3d* a_FillLightNormal,
                                float a_FillLightRed, float a_FillLightGreen, float a_FillLightBlue,
                                float a_AmbientLightRed, float a_AmbientLightGreen, float a_AmbientLightBlue,
                                bool a_UseAmbientLightFromFloor, int a_MaximumDynamicLightsToUse,
                                const char* a_LightReferenceBoneName, bool a_PerBoneLighting);
// Forwarded to the puppet; false (engine error) for an actor outside any world.
bool kyActor_SetAlpha(kyActor* a_Actor, float a_Alpha);
bool kyActor_SetMaterial(kyActor* a_Actor, int a_MaterialIndex, kyBitmap* a_Bitmap, float a_Red,
                         float a_Green, float a_Blue);

// Gives the actor a puppet for a_World, replacing the one it had, and sets the collision
// box to the body's box placed by the root joint as it stands now. Called by kyWorld_AddActor.
bool kyActor_CreatePuppet(kyActor* a_Actor, kyWorld* a_World);
// Drops the puppet when it was made for a_World, which lets the actor go. Called by the
// world, so that no puppet outlives the world it draws in.
void kyActor_DestroyPuppet(kyActor* a_Actor, kyWorld* a_World);
// Draws the actor for a camera, or, in a mirror view, clipped to a frustum. Called by the
// world renderer.
bool kyActor_Render(kyActor* a_Actor, kyEngine* a_Engine, kyWorld* a_World, kyCamera* a_Camera);
bool kyActor_RenderThroughFrustum(kyActor* a_Actor, kyEngine* a_Engine, kyWorld* a_World, kyCamera* a_Camera,
                                  const kyFrustum* a_Frustum);
