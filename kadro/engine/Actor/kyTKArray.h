#pragma once
// Time-keyed arrays: a sorted array of fixed-size keys in one allocation, each key starting
// with its time (a float), with binary search and ordered insertion. The binary form is
// Count (int32), ElementSize (int32) and the keys as they stand.

struct kyTKArray;
struct kyVFile;

// Empty; null (engine error) for an element too small to hold a time.
kyTKArray* kyTKArray_Create(int a_ElementSize);
// a_Count zeroed keys that the caller fills in time order.
kyTKArray* kyTKArray_CreateEmpty(int a_ElementSize, int a_Count);
// Null (engine error) on a short read, a size or count that does not fit what is left, or
// keys whose times go down.
kyTKArray* kyTKArray_CreateFromBinaryFile(kyVFile* a_File);
// Frees the array and clears the caller's pointer.
void kyTKArray_Destroy(kyTKArray** a_Array);

int kyTKArray_GetCount(const kyTKArray* a_Array);
int kyTKArray_GetElementSize(const kyTKArray* a_Array);
// Null outside the array.
void* kyTKArray_Element(kyTKArray* a_Array, int a_Index);
const void* kyTKArray_Element(const kyTKArray* a_Array, int a_Index);
float kyTKArray_ElementTime(const kyTKArray* a_Array, int a_Index);
// False (engine error) when a key's time is below its predecessor's or not a number.
bool kyTKArray_CheckOrder(const kyTKArray* a_Array, const char* a_Source);

// A key whose time equals a_Time, else the last key before it; -1 before the first key.
int kyTKArray_BinarySearch(const kyTKArray* a_Array, float a_Time);
// Adds a key at a_Time after the keys before it and stores its index in a_Index; the
// caller fills the rest of the key. Refused (engine error) when the key before lies less
// than 0.00001 before a_Time or at or after it.
bool kyTKArray_Insert(kyTKArray** a_Array, int* a_Index, float a_Time);
