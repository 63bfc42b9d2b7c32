#pragma once
// Bodies: the static part of an actor definition. A skeleton of named bones with boxes and
// rest attachments, skin vertices and normals bound to bones, triangle lists per level of
// detail and named materials with optional bitmaps. Read from a packed file system that
// holds "Geometry" and a "Bitmaps" folder.

#include "Engine/kyVec3d.h"
#include "Engine/kyXForm3d.h"

struct kyBitmap;
struct kyBody;
struct kyVFile;

// Levels of detail a body can hold.
constexpr int KY_BODY_MAX_LEVELS = 4;

kyBody* kyBody_Create();
kyBody* kyBody_CreateFromFile(kyVFile* a_File);
// Frees the body and releases its bitmaps; clears the caller's pointer.
void kyBody_Destroy(kyBody** a_Body);

int kyBody_GetBoneCount(const kyBody* a_Body);
// The bone's name, rest transform relative to its parent and parent index (-1 for the
// root); false (engine error) outside the bones.
bool kyBody_GetBone(const kyBody* a_Body, int a_Index, const char** a_Name, kyXForm3d* a_Attachment,
                    int* a_ParentIndex);
// The first bone of that name.
bool kyBody_GetBoneByName(const kyBody* a_Body, const char* a_Name, int* a_Index, kyXForm3d* a_Attachment,
                          int* a_ParentIndex);
// Bone -1: the body's box; otherwise the bone's box in its own space, false when the bone
// has none.
bool kyBody_GetBoundingBox(const kyBody* a_Body, int a_BoneIndex, kyVec3d* a_Min, kyVec3d* a_Max);
int kyBody_GetMaterialCount(const kyBody* a_Body);
// The material's name, bitmap (null without one) and colour (0 to 255).
bool kyBody_GetMaterial(const kyBody* a_Body, int a_Index, const char** a_Name, kyBitmap** a_Bitmap,
                        float* a_Red, float* a_Green, float* a_Blue);
