// Actor files: a packed file system holding the "Header" record, the "Body" and one
// motion per entry of the "Motions" folder, named by its index.
#include "Actor/kyActor.h"

#include "Actor/kyActorError.h"
#include "Actor/kyActorReader.h"
#include "Actor/kyActorRecord.h"
#include "Actor/kyActorText.h"
#include "Actor/kyBody.h"
#include "Actor/kyMotion.h"
#include "Engine/kyRam.h"
#include "Engine/kyVFile.h"
#include "Engine/kyVFileMemoryCopy.h"
#include "Engine/kyVFileScoped.h"

#include <cstdio>

namespace
{
// The result is false every time, so a failing check can log its reason and return in one
// statement.
bool Refuse(const char* a_Text)
{
    KY_ACTOR_ERROR(KY_SOURCE_ACTOR, a_Text);
    return false;
}

bool ReadHeaderFile(kyVFile* a_System, kyActor_Header* a_Header)
{
    kyVFileScoped file(kyVFile_Open(a_System, "Header", KYFS_READONLY));
    if (!file.Get())
        return Refuse("no Header");
    return kyActor_ReadHeader(file.Get(), a_Header);
}

bool ReadBody(kyVFile* a_System, kyActor_Def* a_Def)
{
    kyVFileScoped file(kyVFile_Open(a_System, "Body", KYFS_READONLY));
    if (!file.Get())
        return Refuse("no Body");
    kyBody* body = kyBody_CreateFromFile(file.Get());
    if (!body)
        return Refuse("bad Body");
    // The definition takes the body over. It was created just before and has no references yet, so
    // kyActor_SetBody does not refuse it.
    return kyActor_SetBody(a_Def, body);
}

// Bytes from the file's position to its end: every motion takes at least one of them.
int64_t BytesLeft(kyVFile* a_File)
{
    int position = 0;
    int length = 0;
    // When the size cannot be told, the room is 0 and ReadMotions accepts no count but 0.
    if (!kyVFile_GetPosition(a_File, &position) || !kyVFile_GetLength(a_File, &length) || length < position)
        return 0;
    return length - position;
}

bool ReadMotions(kyVFile* a_System, int32_t a_Count, int64_t a_Room, kyActor_Def* a_Def)
{
    // Opened before the count is looked at, so even a file with no motions needs the folder.
    kyVFileScoped folder(kyVFile_Open(a_System, "Motions", KYFS_READONLY | KYFS_FOLDER));
    if (!folder.Get())
        return Refuse("no Motions folder");
    // The count comes from the file, so it is bounded before it sizes an allocation: 1000 motions
    // claimed with 400 bytes of room are refused.
    if (a_Count < 0 || a_Count > a_Room)
        return Refuse("bad motion count");
    if (a_Count == 0)
        return true;
    a_Def->Motions = static_cast<kyMotion**>(kyRam_AllocateClear(sizeof(kyMotion*) * size_t(a_Count)));
    if (!a_Def->Motions)
        return Refuse("out of memory for motions");
    // Set before the first motion is read, so that after a failure halfway kyActor_DefDestroy
    // finds those already loaded. The entries not reached are null from the cleared allocation.
    a_Def->MotionCount = a_Count;
    for (int i = 0; i < a_Count; ++i)
    {
        char name[16];
        // The entries are named "0", "1" and so on. An int takes at most 11 characters and the
        // terminator, which fits in 16.
        std::snprintf(name, sizeof(name), "%d", i);
        kyVFileScoped file(kyVFile_Open(folder.Get(), name, KYFS_READONLY));
        if (!file.Get())
            return Refuse("missing motion");
        if (!(a_Def->Motions[i] = kyMotion_CreateFromFile(file.Get())))
            return Refuse("bad motion");
    }
    return true;
}
} // namespace

bool kyActor_ReadHeader(kyVFile* a_File, kyActor_Header* a_Header)
{
    kyActorReader reader(a_File);
    char tag[4] = {};
    reader.Read(tag, 4);
    if (!reader.Ok() || !kyActorText_IsTag(tag, KY_ACTOR_FILE_TAG))
        return Refuse("not an actor header");
    // A file that ends here yields 0 from U32, which is not the version, so it is refused by this
    // check too.
    if (reader.U32() != KY_ACTOR_FILE_VERSION)
        return Refuse("unknown actor version");
    a_Header->HasBody = reader.I32() != 0;
    a_Header->MotionCount = reader.I32();
    // One check covers both reads above, because a reader that has failed stays failed.
    return reader.Ok() || Refuse("short actor header");
}

namespace
{
kyActor_Def* ReadActorFile(kyVFile* a_File)
{
    // Measured on the file as handed in, before the packed system is opened on it; it covers the
    // whole packed file, not just the motions.
    const int64_t room = a_File ? BytesLeft(a_File) : 0;
    kyVFileScoped system(
        a_File ? kyVFile_OpenSystem(a_File, KYFS_PACKED, nullptr, nullptr, KYFS_READONLY | KYFS_FOLDER)
               : nullptr);
    if (!system.Get())
    {
        Refuse("not an actor file");
        return nullptr;
    }
    kyActor_Header header = {};
    if (!ReadHeaderFile(system.Get(), &header))
        return nullptr;
    kyActor_Def* def = kyActor_DefCreate();
    if (!def)
        return nullptr;
    // The body is read only when the header announces one; without it the definition still loads,
    // but kyActor_Create refuses it. On failure the new definition has no extra references, so
    // kyActor_DefDestroy frees it and sets def to null, which is then returned.
    if ((header.HasBody && !ReadBody(system.Get(), def)) ||
        !ReadMotions(system.Get(), header.MotionCount, room, def))
        kyActor_DefDestroy(&def);
    return def;
}
} // namespace

kyActor_Def* kyActor_DefCreateFromFile(kyVFile* a_File)
{
    // The copy is a local of this function, so it outlasts the whole read. If it yields no file,
    // ReadActorFile refuses that as not an actor file.
    const kyVFileMemoryCopy copy(a_File);
    return ReadActorFile(copy.Get());
}
