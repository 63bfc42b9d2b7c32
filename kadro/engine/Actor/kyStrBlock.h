#pragma once
// String blocks: a compact list of strings in one allocation (bone, material and path
// names) with a checksum over all of them. Binary form "SBKB", text form "SBLK".

struct kyStrBlock;
struct kyVFile;

// The longest string a block takes.
constexpr int KY_STRBLOCK_MAX_STRING = 254;

kyStrBlock* kyStrBlock_Create();
// Either form; null (engine error) when the block cannot be read.
kyStrBlock* kyStrBlock_CreateFromFile(kyVFile* a_File);
// Frees the block and clears the caller's pointer.
void kyStrBlock_Destroy(kyStrBlock** a_Block);

// Appends a copy of a_String (the block may move); refused (engine error) for a string
// longer than KY_STRBLOCK_MAX_STRING.
bool kyStrBlock_Append(kyStrBlock** a_Block, const char* a_String);
// Null outside the block.
const char* kyStrBlock_GetString(const kyStrBlock* a_Block, int a_Index);
// The index of the first string equal to a_String.
bool kyStrBlock_FindString(const kyStrBlock* a_Block, const char* a_String, int* a_Index);
int kyStrBlock_GetCount(const kyStrBlock* a_Block);
// The bytes of the data area: the offsets and the strings (0 when empty).
int kyStrBlock_GetDataSize(const kyStrBlock* a_Block);
// S = 0; for each string, each character as a signed 8-bit value is added to S, then S is
// multiplied by 3, in wrapping 32-bit arithmetic.
int kyStrBlock_GetChecksum(const kyStrBlock* a_Block);
