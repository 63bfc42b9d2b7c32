#pragma once
// Transform arrays: the joint transforms that a pose hands to a body instance.

#include "Engine/kyXForm3d.h"

struct kyXFArray;

// a_Count identity transforms; null (engine error) when memory runs out.
kyXFArray* kyXFArray_Create(int a_Count);
void kyXFArray_Destroy(kyXFArray** a_Array);
// The transforms and their count.
kyXForm3d* kyXFArray_GetElements(kyXFArray* a_Array, int* a_Count);
// Copies a_XForm into every transform; returns the count.
int kyXFArray_SetAll(kyXFArray* a_Array, const kyXForm3d* a_XForm);
