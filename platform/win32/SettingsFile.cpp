/*
 * Returns a file's text from the profile batch when the name is found there, and otherwise reads
 * it from disk in pieces; the size limit holds on both paths.
 */
#include "win32/SettingsFile.h"

#include "win32/File.h"
#include "win32/ProfileBatch.h"

namespace win32
{
std::optional<std::string> ReadSettingsFile(const std::string& a_FileName, size_t a_Limit)
{
    if (std::optional<std::string> batched = FindBatchedProfileNamed(a_FileName))
    {
        if (batched->size() <= a_Limit)
            return batched;
        SetLastError(ERROR_FILE_TOO_LARGE);
        return std::nullopt;
    }
    const HANDLE file =
        CreateFileA(a_FileName.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return std::nullopt;
    std::optional<std::string> text = std::string();
    bool tooLarge = false;
    char buffer[4096];
    for (;;)
    {
        DWORD read = 0;
        if (!ReadFile(file, buffer, sizeof(buffer), &read, nullptr))
        {
            text.reset();
            break;
        }
        if (read == 0)
            break;
        // Checked before appending, so the text never outgrows the limit; a file of exactly
        // a_Limit bytes still passes.
        if (text->size() + read > a_Limit)
        {
            text.reset();
            tooLarge = true;
            break;
        }
        text->append(buffer, read);
    }
    CloseHandle(file);
    // Set after CloseHandle, so that closing the file cannot replace the error.
    if (tooLarge)
        SetLastError(ERROR_FILE_TOO_LARGE);
    return text;
}
} // namespace win32
