/*
 * Packs an actor into the bytes of an archive: a header, a body if there is one, and numbered
 * motions. The body is itself an archive, so WriteArchive runs once for it and again for the whole
 * actor. It builds each archive in a memory file of the engine and copies the bytes out. Packing
 * reports failure by throwing, while SaveFile returns false and fills in a message.
 */
#include "ActorFiles.h"

#include "Engine/kyVFile.h"
#include "Engine/kyVFileDriver.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace actorfiles
{
namespace
{
void AppendWord(std::string& a_Bytes, uint32_t a_Value)
{
    // Lowest byte first on any machine: 0x01020304 is stored as 04 03 02 01.
    for (int i = 0; i < 4; ++i)
        a_Bytes.push_back(static_cast<char>((a_Value >> (8 * i)) & 0xFF));
}

// Closes a virtual file when it goes out of scope.
class OpenFile
{
public:
    explicit OpenFile(kyVFile* a_File) : m_File(a_File)
    {
        // A throw here means the destructor never runs, so it never closes a null file.
        if (!a_File)
            throw std::runtime_error("actor writer: a packed entry cannot be made");
    }
    ~OpenFile() { kyVFile_Close(m_File); }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    kyVFile* Get() const { return m_File; }

private:
    kyVFile* m_File;
};

// Returns a copy of the memory file's content, so the result outlives the file, which WriteArchive
// closes as it returns.
std::string ContentOf(kyVFile* a_MemoryFile)
{
    kyVFileMemoryBlock block = {};
    const kyVFileDriver* driver = kyVFile_GetDriver(a_MemoryFile);
    if (!driver ||
        !driver->QueryContext(a_MemoryFile, kyVFile_GetDriverHandle(a_MemoryFile), &block, sizeof(block)))
        throw std::runtime_error("actor writer: the archive cannot be read back");
    return std::string(static_cast<const char*>(block.Data), size_t(block.Length));
}
} // namespace

std::string WriteArchive(const ArchiveFiles& a_Files, const std::vector<std::string>& a_Folders)
{
    kyVFileMemoryBlock growing = {nullptr, 0};
    OpenFile base(kyVFile_OpenSystem(nullptr, KYFS_MEMORY, nullptr, &growing, KYFS_CREATE));
    {
        // This scope closes the archive before the memory file under it is read, so that anything
        // written on closing is in the result.
        OpenFile archive(
            kyVFile_OpenSystem(base.Get(), KYFS_PACKED, nullptr, nullptr, KYFS_CREATE | KYFS_FOLDER));
        // Folders come before files, because an entry such as "Motions\0" lies inside one of them.
        for (const std::string& folder : a_Folders)
            OpenFile made(kyVFile_Open(archive.Get(), folder.c_str(), KYFS_CREATE | KYFS_FOLDER));
        for (const auto& [name, bytes] : a_Files)
        {
            OpenFile file(kyVFile_Open(archive.Get(), name.c_str(), KYFS_CREATE));
            // An entry without bytes is still created, only the write is skipped.
            if (!bytes.empty() && !kyVFile_Write(file.Get(), bytes.data(), static_cast<int>(bytes.size())))
                throw std::runtime_error("actor writer: an entry cannot be written");
        }
    }
    return ContentOf(base.Get());
}

std::string WriteHeader(const Actor& a_Actor)
{
    std::string bytes = a_Actor.Tag;
    // The tag always takes four bytes: a shorter one is padded with spaces, a longer one cut. With
    // the three words after it the header is 16 bytes.
    bytes.resize(4, ' ');
    AppendWord(bytes, a_Actor.Version);
    AppendWord(bytes, a_Actor.HasBody ? 1 : 0);
    // A MotionCount that is set wins over the real number of motions, so a header can be made to
    // disagree with its entries.
    AppendWord(bytes, static_cast<uint32_t>(
                          a_Actor.MotionCount.value_or(static_cast<int32_t>(a_Actor.Motions.size()))));
    return bytes;
}

std::string WriteBody(const motionfiles::Body& a_Body, const std::map<int, std::string>& a_Bitmaps)
{
    ArchiveFiles files = {{"Geometry", motionfiles::WriteBodyGeometry(a_Body)}};
    for (const auto& [material, bytes] : a_Bitmaps)
        files.emplace_back("Bitmaps\\" + std::to_string(material), bytes);
    // The folder is made even when there are no bitmaps.
    return WriteArchive(files, {"Bitmaps"});
}

ArchiveFiles ActorEntries(const Actor& a_Actor)
{
    ArchiveFiles files = {{"Header", WriteHeader(a_Actor)}};
    if (a_Actor.HasBody)
        files.emplace_back("Body", WriteBody(a_Actor.Body, a_Actor.Bitmaps));
    for (size_t i = 0; i < a_Actor.Motions.size(); ++i)
        files.emplace_back("Motions\\" + std::to_string(i), a_Actor.Motions[i]);
    return files;
}

std::string WriteActor(const Actor& a_Actor)
{
    return WriteArchive(ActorEntries(a_Actor), {"Motions"});
}

bool SaveFile(const std::string& a_Path, const std::string& a_Bytes, std::string& a_Error)
{
    const std::filesystem::path target = a_Path;
    // The bytes go to a neighbouring file first, so a failed write leaves the old target as it
    // was.
    const std::filesystem::path temporary = a_Path + ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(a_Bytes.data(), static_cast<std::streamsize>(a_Bytes.size()));
        if (!out.flush())
        {
            a_Error = "cannot write " + temporary.string();
            return false;
        }
    }
    // The stream has been closed by the end of its scope, so the rename works on a finished file.
    std::error_code error;
    std::filesystem::rename(temporary, target, error);
    if (error)
    {
        // Reusing the error variable is harmless, as the failure is already decided.
        std::filesystem::remove(temporary, error);
        a_Error = "cannot replace " + target.string();
        return false;
    }
    return true;
}
} // namespace actorfiles
