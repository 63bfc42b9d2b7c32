/*
 * Loads an object file into a unit, runs its start-up functions and passes events on to it. Load
 * reads the file into memory, builds the CWSUnit from the bytes and logs its listing before it
 * executes "@init" and then "OnLoad"; the destructor executes "OnUnLoad". While there is no unit,
 * looking for a handler gives null, but firing an event raises an error.
 */
#include "WSErrors.h"
#include "WSStream.h"
#include "WSUnit.h"

#include "win32/File.h"

namespace
{
// Object files of level scripts are small; a larger file is no object file.
constexpr DWORD MODULE_MaxObjectFileSize = 64u << 20;

bool ReadWholeFile(const char* a_FileName, std::vector<uint8_t>& a_Bytes)
{
    HANDLE file = CreateFileA(a_FileName, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD sizeHigh = 0;
    const DWORD size = GetFileSize(file, &sizeHigh);
    // A nonzero high part means 4 GB or more, which the low part alone would not show.
    bool ok = size != INVALID_FILE_SIZE && sizeHigh == 0 && size <= MODULE_MaxObjectFileSize;
    if (ok)
    {
        a_Bytes.resize(size);
        DWORD read = 0;
        // An empty file succeeds without a read; fewer bytes than the size count as failure.
        ok = size == 0 || (ReadFile(file, a_Bytes.data(), size, &read, nullptr) && read == size);
    }
    CloseHandle(file);
    return ok;
}
} // namespace

CWSRuntimeUnit::CWSRuntimeUnit() = default;

CWSRuntimeUnit::~CWSRuntimeUnit()
{
    if (!m_Unit)
        return;
    try
    {
        m_Unit->Execute("OnUnLoad");
    }
    catch (...)
    {
        // A destructor cannot pass the error on; raising it has logged it.
    }
}

void CWSRuntimeUnit::Load(const char* a_FileName, const CWSLinkTable& a_Table)
{
    // The old unit goes before anything can fail, so an unreadable file leaves no unit. An error
    // from "@init" or "OnLoad" leaves the new one in place.
    m_Unit.reset();
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(a_FileName, bytes))
        CWSRaiseRuntimeError(WSERR_OPEN_OBJECTFILE, "Cannot open objectfile", a_FileName, "");
    CWSReader reader(bytes);
    m_Unit = std::make_unique<CWSUnit>(reader, a_Table);
    std::string listing;
    m_Unit->Dump(listing);
    CWSLogWrite(listing);
    m_Unit->Execute("@init");
    m_Unit->Execute("OnLoad");
}

CWSMethod* CWSRuntimeUnit::FindEvent(const std::string& a_ClassName, const std::string& a_EventName) const
{
    return m_Unit ? m_Unit->FindEventHandler(a_ClassName, a_EventName) : nullptr;
}

bool CWSRuntimeUnit::FireEvent(int32_t a_Object, CWSMethod* a_Handler, const CWSArgs& a_Args)
{
    if (!m_Unit)
        CWSRaiseRuntimeError(WSERR_NULL_EVENT_HANDLER, "Call to NULL event handler", "", "");
    return m_Unit->FireEvent(a_Object, a_Handler, a_Args);
}
