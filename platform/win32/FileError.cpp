/*
 * Keeps one last error per thread, so threads cannot overwrite each other's.
 */
#include "win32/FileError.h"

namespace
{
thread_local DWORD MODULE_LastError = ERROR_SUCCESS;
}

DWORD GetLastError()
{
    return MODULE_LastError;
}

void SetLastError(DWORD a_Error)
{
    MODULE_LastError = a_Error;
}
