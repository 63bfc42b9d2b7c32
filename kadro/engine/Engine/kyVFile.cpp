/*
 * Routes file calls through driver tables, so that callers use one handle type for every kind of
 * store. A system type is registered first, kyVFile_OpenSystem then makes a root handle from it,
 * and kyVFile_Open looks up names there and along the search parents. Each handle is a counted
 * record holding its driver and driver handle; reads, writes and seeks check that it is open and
 * pass straight to the driver. Closing releases the driver handle at once, while the record itself
 * stays until no other record refers to it. The type registry is shared by all systems.
 */
#include "Engine/kyVFile.h"

#include "Engine/kyRam.h"
#include "Engine/kyVFileDriver.h"

#include <initializer_list>

namespace
{
const kyVFileDriver** MODULE_Types = nullptr;
int MODULE_TypeCount = 0;
bool MODULE_BuiltInTypesAdded = false;
} // namespace

// A record lives while its owner has not closed it or while a handle opened in it (whose
// search list runs through it) is alive; a closed record has no driver handle and is
// skipped by searches.
struct kyVFile
{
    const kyVFileDriver* Driver;
    void* DriverHandle;
    kyVFile* FileSystem;   // referenced
    kyVFile* SearchParent; // referenced: the search list goes on with this system's list
    kyVFile* BaseFile;     // owned: closed with this handle
    int References;
};

namespace
{
kyVFile* NewRecord(const kyVFileDriver* a_Driver, void* a_DriverHandle, kyVFile* a_FileSystem,
                   kyVFile* a_SearchParent, kyVFile* a_BaseFile)
{
    auto* file = static_cast<kyVFile*>(kyRam_Allocate(sizeof(kyVFile)));
    if (!file)
        return nullptr;
    *file = {a_Driver, a_DriverHandle, a_FileSystem, a_SearchParent, a_BaseFile, 1};
    // A file found in the very system it was opened through references that system twice, once for
    // each role, and Unreference gives back both.
    for (kyVFile* referenced : {a_FileSystem, a_SearchParent})
        if (referenced)
            ++referenced->References;
    return file;
}

// Drops one reference and, when a record dies, the two it held. Both links are read before the
// record is freed; the search parent is followed by the loop and the file system by recursion.
void Unreference(kyVFile* a_File)
{
    while (a_File && --a_File->References == 0)
    {
        kyVFile* fileSystem = a_File->FileSystem;
        kyVFile* searchParent = a_File->SearchParent;
        kyRam_Free(a_File);
        Unreference(fileSystem);
        a_File = searchParent;
    }
}

bool IsOpen(const kyVFile* a_File)
{
    return a_File && a_File->DriverHandle;
}

// The nearest system wins: an entry in a_FileSystem hides one of the same name further along the
// list. Closed systems are passed over, but their parents are still searched.
kyVFile* FindSystemWithEntry(kyVFile* a_FileSystem, const char* a_Name)
{
    for (kyVFile* system = a_FileSystem; system; system = system->SearchParent)
        if (IsOpen(system) && system->Driver->HasEntry(system, system->DriverHandle, a_Name))
            return system;
    return nullptr;
}
} // namespace

bool kyVFile_AddSystemType(const kyVFileDriver* a_Driver, int* a_Type)
{
    auto* types = static_cast<const kyVFileDriver**>(
        kyRam_Realloc(MODULE_Types, sizeof(*MODULE_Types) * (MODULE_TypeCount + 1)));
    // On failure the old table is still valid and registered, so it is replaced only after this
    // check.
    if (!types)
        return false;
    MODULE_Types = types;
    MODULE_Types[MODULE_TypeCount++] = a_Driver;
    *a_Type = MODULE_TypeCount;
    return true;
}

bool kyVFile_AddBuiltInTypes()
{
    if (MODULE_BuiltInTypesAdded)
        return true;
    const struct
    {
        const kyVFileDriver* Driver;
        int Type;
    } builtIns[] = {{kyVFilePlain_GetDriver(), KYFS_PLAIN},
                    {kyVFileMemory_GetDriver(), KYFS_MEMORY},
                    {kyVFilePacked_GetDriver(), KYFS_PACKED}};
    // All or none: a partial registration would shift every later attempt's numbers.
    const int countBefore = MODULE_TypeCount;
    for (const auto& builtIn : builtIns)
    {
        int type = 0;
        // The ids are fixed constants, so the built-in types must come first in the table. A
        // driver added earlier would hold id 1, and this check would then fail; call
        // kyVFile_AddBuiltInTypes before adding other types.
        if (!kyVFile_AddSystemType(builtIn.Driver, &type) || type != builtIn.Type)
        {
            MODULE_TypeCount = countBefore;
            return false;
        }
    }
    MODULE_BuiltInTypesAdded = true;
    return true;
}

bool kyVFile_FlagsValid(unsigned a_Flags)
{
    if (a_Flags & KYFS_FOLDER)
        return true;
    // Comparing the whole mode accepts exactly one bit: KYFS_READONLY with KYFS_UPDATE gives 3 and
    // is refused, as is 0.
    const unsigned mode = a_Flags & (KYFS_READONLY | KYFS_UPDATE | KYFS_CREATE);
    return mode == KYFS_READONLY || mode == KYFS_UPDATE || mode == KYFS_CREATE;
}

kyVFile* kyVFile_OpenSystem(kyVFile* a_BaseFile, int a_Type, const char* a_Name, void* a_Context,
                            unsigned a_Flags)
{
    if (!kyVFile_AddBuiltInTypes())
        return nullptr;
    if (a_Type <= 0 || a_Type > MODULE_TypeCount || !kyVFile_FlagsValid(a_Flags))
        return nullptr;
    kyVFile* ownBase = nullptr;
    if (!a_BaseFile && a_Type == KYFS_PACKED)
    {
        // The archive is opened as a file, hence without KYFS_FOLDER. The remaining flags must
        // still name one mode, so KYFS_FOLDER alone fails here.
        ownBase = kyVFile_OpenSystem(nullptr, KYFS_PLAIN, a_Name, nullptr, a_Flags & ~KYFS_FOLDER);
        if (!ownBase)
            return nullptr;
        a_BaseFile = ownBase;
        a_Name = nullptr;
    }
    const kyVFileDriver* driver = MODULE_Types[a_Type - 1];
    void* handle = driver->OpenRoot(a_BaseFile, a_Name, a_Context, a_Flags);
    // Only a base file opened here is handed to the record; one passed in by the caller is not
    // closed with the system.
    kyVFile* system = handle ? NewRecord(driver, handle, nullptr, nullptr, ownBase) : nullptr;
    if (!system)
    {
        // Without a record nothing owns these two, so they are undone here, the driver handle
        // before the base file it was opened on.
        if (handle)
            driver->Release(handle);
        if (ownBase)
            kyVFile_Close(ownBase);
    }
    return system;
}

kyVFile* kyVFile_Open(kyVFile* a_FileSystem, const char* a_Name, unsigned a_Flags)
{
    if (!IsOpen(a_FileSystem) || !a_Name || !kyVFile_FlagsValid(a_Flags))
        return nullptr;
    // Creation goes to the given system alone, so an equal name in a parent cannot redirect it.
    kyVFile* system = (a_Flags & KYFS_CREATE) ? a_FileSystem : FindSystemWithEntry(a_FileSystem, a_Name);
    if (!system)
        return nullptr;
    void* handle = system->Driver->OpenEntry(system, system->DriverHandle, a_Name, nullptr, a_Flags);
    if (!handle)
        return nullptr;
    // FileSystem is where the entry was found, but the search parent is where the search began. A
    // folder opened through S and found in its parent P therefore searches itself, then S, then P.
    kyVFile* file = NewRecord(system->Driver, handle, system, a_FileSystem, nullptr);
    if (!file)
        system->Driver->Release(handle);
    return file;
}

kyVFile* kyVFile_GetFileSystem(kyVFile* a_File)
{
    return a_File ? a_File->FileSystem : nullptr;
}

bool kyVFile_Close(kyVFile* a_File)
{
    if (!a_File)
        return true;
    // The driver handle goes before the base file, since it was opened on that file. Clearing both
    // fields marks a record that outlives this call as closed.
    if (a_File->DriverHandle)
        a_File->Driver->Release(a_File->DriverHandle);
    a_File->DriverHandle = nullptr;
    if (a_File->BaseFile)
        kyVFile_Close(a_File->BaseFile);
    a_File->BaseFile = nullptr;
    // This gives up the opener's own reference and may free the record, so it comes last, and a
    // handle is closed only once.
    Unreference(a_File);
    return true;
}

bool kyVFile_ReadLine(kyVFile* a_File, char* a_Buffer, int a_Size)
{
    if (a_Size <= 0 || !IsOpen(a_File))
        return false;
    return a_File->Driver->ReadText(a_File->DriverHandle, a_Buffer, a_Size);
}

bool kyVFile_Read(kyVFile* a_File, void* a_Buffer, int a_Count)
{
    // An empty transfer succeeds before the handle is looked at, even for a null or closed one;
    // kyVFile_Write does the same.
    if (a_Count == 0)
        return true;
    if (a_Count < 0 || !IsOpen(a_File))
        return false;
    return a_File->Driver->ReadBytes(a_File->DriverHandle, a_Buffer, a_Count);
}

bool kyVFile_Write(kyVFile* a_File, const void* a_Buffer, int a_Count)
{
    if (a_Count == 0)
        return true;
    if (a_Count < 0 || !IsOpen(a_File))
        return false;
    return a_File->Driver->WriteBytes(a_File->DriverHandle, a_Buffer, a_Count);
}

bool kyVFile_Seek(kyVFile* a_File, int a_Offset, int a_Origin)
{
    return IsOpen(a_File) && a_File->Driver->SetPosition(a_File->DriverHandle, a_Offset, a_Origin);
}

bool kyVFile_GetPosition(kyVFile* a_File, int* a_Position)
{
    return IsOpen(a_File) && a_File->Driver->GetPosition(a_File->DriverHandle, a_Position);
}

bool kyVFile_GetLength(kyVFile* a_File, int* a_Length)
{
    return IsOpen(a_File) && a_File->Driver->GetLength(a_File->DriverHandle, a_Length);
}

const kyVFileDriver* kyVFile_GetDriver(kyVFile* a_File)
{
    return IsOpen(a_File) ? a_File->Driver : nullptr;
}

void* kyVFile_GetDriverHandle(kyVFile* a_File)
{
    return IsOpen(a_File) ? a_File->DriverHandle : nullptr;
}

// Records point to their drivers directly, not into this table, so open handles keep working. The
// flag is cleared too, or the built-in types would count as present in an empty table.
void kyVFile_ResetSystemTypes()
{
    kyRam_Free(MODULE_Types);
    MODULE_Types = nullptr;
    MODULE_TypeCount = 0;
    MODULE_BuiltInTypesAdded = false;
}
