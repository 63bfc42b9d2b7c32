#include "win32/FileHandles.h"

#include "win32/File.h"
#include "win32/FileError.h"

#include <unistd.h>

namespace win32
{
OpenFile::OpenFile(int a_Descriptor, bool a_Readable, bool a_Writable)
    : Descriptor(a_Descriptor), Readable(a_Readable), Writable(a_Writable)
{
}

OpenFile::~OpenFile()
{
    ::close(Descriptor);
}

// Never destroyed: objects that other statics own may still open and close files while
// the program exits. The system closes the descriptors still open then.
FileHandleTable<OpenFile>& OpenFiles()
{
    static auto* const MODULE_OpenFiles = new FileHandleTable<OpenFile>;
    return *MODULE_OpenFiles;
}

OpenFile* FindOpenFile(HANDLE a_File)
{
    OpenFile* file = OpenFiles().Find(a_File);
    if (!file)
    {
        SetLastError(ERROR_INVALID_HANDLE);
    }
    return file;
}

FileHandleTable<FileSearch>& FileSearches()
{
    static FileHandleTable<FileSearch> MODULE_FileSearches;
    return MODULE_FileSearches;
}

void CloseAllFileHandles()
{
    OpenFiles().Clear();
    FileSearches().Clear();
}

size_t OpenFileHandleCount()
{
    return OpenFiles().Count() + FileSearches().Count();
}
} // namespace win32
