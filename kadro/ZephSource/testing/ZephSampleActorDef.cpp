/*
 * Writes the sample actor into bytes and has the engine load its definition from them through a
 * read-only memory file, without an actor file on disk.
 */
#include "ZephSampleActorDef.h"

#include "ActorFiles.h"

#include "Engine/kyVFile.h"
#include "Engine/kyVFileMemory.h"

#include <string>

kyActor_Def* ZephCreateSampleActorDef()
{
    std::string bytes = actorfiles::WriteActor(actorfiles::SampleActor());
    // The block only points into bytes, which therefore has to live until the file is closed.
    kyVFileMemoryBlock block = {bytes.data(), static_cast<int32_t>(bytes.size())};
    kyVFile* file = kyVFile_OpenSystem(nullptr, KYFS_MEMORY, nullptr, &block, KYFS_READONLY);
    if (!file)
        return nullptr;
    kyActor_Def* def = kyActor_DefCreateFromFile(file);
    kyVFile_Close(file);
    return def;
}
