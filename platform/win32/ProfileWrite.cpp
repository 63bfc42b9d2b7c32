/*
 * Writes one entry of an INI file by reading the whole text, editing it in memory and putting the
 * result back. ReadProfile takes the current text from a batch if one holds the file, else from
 * disk. An edit that changes nothing ends the call with success. Otherwise the new text is offered
 * to the batch, and the file on disk is replaced only when the batch does not take it.
 */
#include "win32/Profile.h"

#include "win32/FileAttributes.h"
#include "win32/FileErrno.h"
#include "win32/FileNames.h"
#include "win32/FileReplace.h"
#include "win32/ProfileBatch.h"
#include "win32/ProfileText.h"
#include "win32/SettingsFile.h"

#include <cerrno>
#include <fstream>
#include <iterator>
#include <sys/stat.h>

namespace
{
// Null must stay distinct from "": a null key or value asks for a deletion, while an empty value
// is written as "key=".
std::optional<std::string_view> Optional(LPCSTR a_Text)
{
    return a_Text ? std::optional<std::string_view>(a_Text) : std::nullopt;
}

bool IsAcceptedWrite(LPCSTR a_Section, LPCSTR a_Key, LPCSTR a_Value, LPCSTR a_File)
{
    return a_File && a_Section &&
           win32::IsWritableProfileEntry(a_Section, Optional(a_Key), Optional(a_Value));
}

// The file's content: empty for a missing file; no result for a file that exists
// but cannot be read or written, or that is larger than a settings file can be.
std::optional<std::string> ReadProfile(const std::filesystem::path& a_Path)
{
    if (std::optional<std::string> batched = win32::FindBatchedProfile(a_Path))
    {
        return batched;
    }
    struct stat status = {};
    if (::stat(a_Path.c_str(), &status) != 0)
    {
        // A missing file reads as empty text, so the first write can create it; other stat errors
        // fail the write.
        return errno == ENOENT ? std::optional<std::string>("")
                               : win32::FailWithErrno(errno, a_Path, std::nullopt);
    }
    if (S_ISDIR(status.st_mode) || win32::IsReadOnly(status))
    {
        return win32::Fail(ERROR_ACCESS_DENIED, std::nullopt);
    }
    if (static_cast<uintmax_t>(status.st_size) > win32::MAXIMUM_SETTINGS_FILE_SIZE)
    {
        return win32::Fail(ERROR_FILE_TOO_LARGE, std::nullopt);
    }
    std::ifstream file(a_Path, std::ios::binary);
    if (!file.is_open())
    {
        return win32::Fail(ERROR_ACCESS_DENIED, std::nullopt);
    }
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}
} // namespace

BOOL WritePrivateProfileStringA(LPCSTR a_Section, LPCSTR a_Key, LPCSTR a_Value, LPCSTR a_File)
{
    if (!IsAcceptedWrite(a_Section, a_Key, a_Value, a_File))
    {
        return win32::Fail(ERROR_INVALID_PARAMETER, FALSE);
    }
    const auto path = win32::ResolveFileName(a_File);
    const std::optional<std::string> old = path ? ReadProfile(*path) : std::nullopt;
    // The test is on the optional, not on the text, since an empty file is a valid starting point.
    if (!old)
    {
        return FALSE;
    }
    const std::string updated = win32::EditProfileText(*old, a_Section, Optional(a_Key), Optional(a_Value));
    if (updated == *old || win32::BatchProfileText(*path, a_File, updated))
    {
        return TRUE;
    }
    const bool written = win32::ReplaceFileWith(
        *path, std::nullopt,
        [&](int a_Descriptor) { return win32::WriteAll(a_Descriptor, updated.data(), updated.size()); });
    return written ? TRUE : FALSE;
}
