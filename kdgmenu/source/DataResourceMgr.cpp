/*
 * Reads entries out of one archive whose state the rarc functions keep for the whole process; the
 * object itself holds no handle. The constructor opens the archive, and the three loaders check
 * their target object, then share one helper that turns an entry name into a stream for the
 * target's own LoadFromStream. Entries can therefore be asked for only between construction and
 * destruction.
 */
#include "DataResourceMgr.h"

#include "CoolBug.h"
#include "ResArc.h"
#include "TraceScope.h"

#include <memory>

namespace
{
// Opens the entry and hands its stream to a_Load; a_Operation names the failure.
template <class Load> void LoadEntry(const std::string& a_Name, const char* a_Operation, Load&& a_Load)
{
    const int handle = rarc_src_fopen(a_Name.c_str());
    VCL_ASSERT(handle != 0, std::string("failed: ") + a_Operation + " : " + a_Name);
    // The stream is owned here and freed when this call ends, also when a_Load throws, so a_Load
    // must not keep a reference to it.
    const std::unique_ptr<vcl::TStream> stream = rarc_get_stream(handle);
    VCL_ASSERT(stream != nullptr, std::string("failed: ") + a_Operation + " : " + a_Name);
    a_Load(*stream);
}
} // namespace

TResourceManager::TResourceManager(const std::string& a_Base)
{
    Debug().InProc(ClassName() + ".Create", TRACE_ONE_LINE);
    const std::string index = a_Base + INDEX_EXTENSION;
    const std::string data = a_Base + DATA_EXTENSION;
    // A non-zero result is traced and not raised, so construction goes on without an archive;
    // EntryExists is the way to ask before loading.
    if (rarc_init_fileio(index.c_str(), data.c_str()) != 0)
        Debug().WriteError("resource archive not opened: " + a_Base + ": " + rarc_last_error());
}

TResourceManager::~TResourceManager()
{
    Debug().InProc(ClassName() + ".Destroy", TRACE_ONE_LINE);
    rarc_exit_fileio();
}

bool TResourceManager::EntryExists(const std::string& a_Name) const
{
    return rarc_file_exist(a_Name.c_str()) != 0;
}

void TResourceManager::GetBitmap(const std::string& a_Name, vcl::TBitmap* a_Bitmap)
{
    Debug().InProc(ClassName() + ".GetBitmap", TRACE_ONE_LINE);
    VCL_ASSERT(a_Bitmap != nullptr, ClassName() + ".GetBitmap aBitmap = nil");
    LoadEntry(a_Name, "LoadBitmapFromResource",
              [&](vcl::TStream& a_Stream) { a_Bitmap->LoadFromStream(a_Stream); });
}

void TResourceManager::GetTarga(const std::string& a_Name, TTarga* a_Targa)
{
    Debug().InProc(ClassName() + ".GetTarga", TRACE_ONE_LINE);
    VCL_ASSERT(a_Targa != nullptr, ClassName() + ".GetTarga aTarga = nil");
    LoadEntry(a_Name, "LoadTargaFromResource",
              [&](vcl::TStream& a_Stream) { a_Targa->LoadFromStream(a_Stream); });
}

void TResourceManager::GetWav(const std::string& a_Name, TWexWave* a_Wave)
{
    const TTraceScope trace(ClassName() + ".GetWav", {a_Name});
    VCL_ASSERT(a_Wave != nullptr, ClassName() + ".GetWav aWave = nil");
    LoadEntry(a_Name, "GetWav", [&](vcl::TStream& a_Stream) { a_Wave->LoadFromStream(a_Stream); });
}
