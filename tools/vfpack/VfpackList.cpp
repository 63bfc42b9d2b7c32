/*
 * Lists a packed file system by walking its folders through the driver's search calls. List opens
 * the archive as a read-only folder, and ListFolder writes each line as it meets the entry, so
 * nothing is sorted here.
 */
#include "Vfpack.h"

#include "Engine/kyVFile.h"
#include "Engine/kyVFileDriver.h"

namespace vfpack
{
namespace
{
void ListFolder(kyVFile* a_Folder, const std::string& a_Path, std::ostream& a_Out)
{
    const kyVFileDriver* driver = kyVFile_GetDriver(a_Folder);
    void* search = driver->BeginSearch(kyVFile_GetDriverHandle(a_Folder), "*.*");
    if (!search)
        return;
    kyVFileInfo info;
    while (driver->NextMatch(search))
    {
        if (!driver->MatchInfo(search, &info))
            continue;
        // At the top the prefix is empty; inside Motions it is "Motions\", which makes
        // "Motions\Run".
        const std::string path = a_Path + info.Name;
        if (info.Attributes & KYFS_ATTR_FOLDER)
        {
            a_Out << path << "\\\n";
            if (kyVFile* folder = kyVFile_Open(a_Folder, info.Name, KYFS_READONLY | KYFS_FOLDER))
            {
                ListFolder(folder, path + "\\", a_Out);
                kyVFile_Close(folder);
            }
        }
        else
            a_Out << path << ' ' << info.Length << '\n';
    }
    // The recursion runs inside the loop, so one search stays open for each level until its folder
    // is done.
    driver->EndSearch(search);
}
} // namespace

bool List(const std::string& a_Archive, std::ostream& a_Out, std::string& a_Error)
{
    kyVFile* archive =
        kyVFile_OpenSystem(nullptr, KYFS_PACKED, a_Archive.c_str(), nullptr, KYFS_READONLY | KYFS_FOLDER);
    if (!archive)
    {
        a_Error = "cannot open the packed file system " + a_Archive;
        return false;
    }
    ListFolder(archive, "", a_Out);
    kyVFile_Close(archive);
    return true;
}
} // namespace vfpack
