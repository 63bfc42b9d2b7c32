#pragma once
// The BSP world file reader. A world file is a sequence of chunks, each a 12-byte header
// (type, element size, count) and its records, ended by a chunk of type KBSP_CHUNK_END.
// A file loads whole or not at all: every count, offset and index is checked against
// the file and against the chunks it indexes, and a failure adds an engine error.

#include "World/kyBSPRecord.h"

struct kyVFile;

// A zeroed record read from a_File; null (logged) when the file is refused.
kyBSP* kyBSP_CreateFromFile(kyVFile* a_File);
// The BSP data of a world without a file: one model whose root is its one leaf, one node,
// one cluster without visibility data, no sky; the box runs from -1000 to 1000.
kyBSP* kyBSP_CreateEmpty();
// Frees the data and the record made by the two calls above, and clears the pointer.
void kyBSP_Destroy(kyBSP** a_Data);

// Reads chunks until the end chunk, then checks the indices between the chunks. On
// failure (logged) what was read stays in a_Data for kyBSP_FreeData.
bool kyBSP_ReadChunks(kyVFile* a_File, kyBSP* a_Data);
// Reads one chunk header into a_Header and the chunk's records. True for a chunk read and
// for the end chunk. An unknown type fails without a log entry of its own.
bool kyBSP_ReadChunk(kyBSP* a_Data, KBSP_ChunkHeader* a_Header, kyVFile* a_File);
// Reads the Count x ElementSize bytes of a chunk into a_Buffer; false when the file holds
// fewer.
bool kyBSP_ReadChunkData(const KBSP_ChunkHeader* a_Header, void* a_Buffer, kyVFile* a_File);
// Reads the text of the motion chunk into the motion slots of the models read before it.
bool kyBSP_ReadMotions(kyBSP* a_Data, kyVFile* a_File);
// Refuses (logged) a file whose chunks do not fit together: a missing header, indices
// and ranges outside the chunks they name, a looping or too deep node tree.
bool kyBSP_CheckData(const kyBSP* a_Data);
// Destroys every model's motion, frees every array and zeroes every pointer and count.
void kyBSP_FreeData(kyBSP* a_Data);
