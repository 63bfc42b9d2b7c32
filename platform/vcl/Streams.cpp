/*
 * Implements the helpers shared by the streams, plus a file stream on the Win32 file calls and a
 * memory stream on a byte vector. Size, ReadBuffer and WriteBuffer are built purely on the virtual
 * Read, Write and Seek. Those report a short transfer through their count, and the Buffer methods
 * turn it into an exception.
 */
#include "vcl/Streams.h"

#include "win32/File.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace vcl
{
int64_t TStream::Size()
{
    // The size is found by moving to the end, so the old position is saved first and restored
    // after.
    const int64_t position = Seek(0, TSeekOrigin::soCurrent);
    const int64_t size = Seek(0, TSeekOrigin::soEnd);
    Seek(position, TSeekOrigin::soBeginning);
    return size;
}

void TStream::ReadBuffer(void* a_Buffer, int64_t a_Count)
{
    // A count of 0 never reaches Read. On a throw, the bytes that did arrive are already in the
    // buffer and the position has moved past them.
    if (a_Count != 0 && Read(a_Buffer, a_Count) != a_Count)
        throw EReadError("Stream read error");
}

void TStream::WriteBuffer(const void* a_Buffer, int64_t a_Count)
{
    if (a_Count != 0 && Write(a_Buffer, a_Count) != a_Count)
        throw EWriteError("Stream write error");
}

namespace
{
// A reader lets others open the file for reading; both writing modes share with nobody while the
// handle is open.
HANDLE OpenFile(const std::string& a_FileName, TFileMode a_Mode)
{
    switch (a_Mode)
    {
    case TFileMode::fmOpenRead:
        return CreateFileA(a_FileName.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                           nullptr);
    case TFileMode::fmOpenReadWrite:
        return CreateFileA(a_FileName.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0,
                           nullptr);
    case TFileMode::fmCreate:
        break;
    }
    return CreateFileA(a_FileName.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0,
                       nullptr);
}

// The file calls move at most one 32-bit count at a time.
constexpr int64_t MAX_CHUNK = std::numeric_limits<int32_t>::max();
} // namespace

TFileStream::TFileStream(const std::string& a_FileName, TFileMode a_Mode)
    : m_FileName(a_FileName), m_Handle(OpenFile(a_FileName, a_Mode))
{
    if (m_Handle == INVALID_HANDLE_VALUE)
    {
        const char* format =
            a_Mode == TFileMode::fmCreate ? "Cannot create file \"%s\"" : "Cannot open file \"%s\"";
        // Throwing here means the destructor does not run, so the invalid handle is never passed
        // to CloseHandle.
        throw EFOpenError(Format(format, a_FileName.c_str()));
    }
}

TFileStream::~TFileStream()
{
    CloseHandle(m_Handle);
}

int64_t TFileStream::Read(void* a_Buffer, int64_t a_Count)
{
    int64_t total = 0;
    auto* bytes = static_cast<uint8_t*>(a_Buffer);
    while (total < a_Count)
    {
        DWORD read = 0;
        const auto chunk = static_cast<DWORD>(std::min(a_Count - total, MAX_CHUNK));
        // At the end of the file ReadFile succeeds with 0 bytes, so that count must end the loop
        // too. A request for 5,000,000,000 bytes takes three full calls.
        if (!ReadFile(m_Handle, bytes + total, chunk, &read, nullptr) || read == 0)
            break;
        total += read;
    }
    return total;
}

int64_t TFileStream::Write(const void* a_Buffer, int64_t a_Count)
{
    int64_t total = 0;
    const auto* bytes = static_cast<const uint8_t*>(a_Buffer);
    while (total < a_Count)
    {
        DWORD written = 0;
        const auto chunk = static_cast<DWORD>(std::min(a_Count - total, MAX_CHUNK));
        if (!WriteFile(m_Handle, bytes + total, chunk, &written, nullptr) || written == 0)
            break;
        total += written;
    }
    return total;
}

int64_t TFileStream::Seek(int64_t a_Offset, TSeekOrigin a_Origin)
{
    // SetFilePointer takes the offset in two halves and returns the new position the same way,
    // with high updated in place. An offset of -1 is passed as high -1 and low 0xFFFFFFFF. The
    // returned low half stays unsigned so that its top bit does not spread into the high half.
    LONG high = static_cast<LONG>(a_Offset >> 32);
    const DWORD method = a_Origin == TSeekOrigin::soBeginning ? FILE_BEGIN
                         : a_Origin == TSeekOrigin::soCurrent ? FILE_CURRENT
                                                              : FILE_END;
    const DWORD low = SetFilePointer(m_Handle, static_cast<LONG>(a_Offset & 0xFFFFFFFF), &high, method);
    return (static_cast<int64_t>(high) << 32) | low;
}

int64_t TMemoryStream::Read(void* a_Buffer, int64_t a_Count)
{
    const int64_t size = static_cast<int64_t>(m_Bytes.size());
    // The position may lie past the end, which makes the difference negative; the clamp turns that
    // into a read of 0 bytes.
    const int64_t count = std::clamp<int64_t>(std::min(a_Count, size - m_Position), 0, size);
    if (count > 0)
        std::memcpy(a_Buffer, m_Bytes.data() + m_Position, static_cast<size_t>(count));
    m_Position += count;
    return count;
}

int64_t TMemoryStream::Write(const void* a_Buffer, int64_t a_Count)
{
    if (a_Count <= 0)
        return 0;
    // Only a write grows the block. Writing 2 bytes at position 10 of a 4-byte stream makes it 12
    // long, with bytes 4 to 9 zero.
    const auto end = static_cast<size_t>(m_Position + a_Count);
    if (end > m_Bytes.size())
        m_Bytes.resize(end);
    std::memcpy(m_Bytes.data() + m_Position, a_Buffer, static_cast<size_t>(a_Count));
    m_Position += a_Count;
    return a_Count;
}

int64_t TMemoryStream::Seek(int64_t a_Offset, TSeekOrigin a_Origin)
{
    const int64_t base = a_Origin == TSeekOrigin::soBeginning ? 0
                         : a_Origin == TSeekOrigin::soCurrent ? m_Position
                                                              : static_cast<int64_t>(m_Bytes.size());
    // Positions before the start become 0, while those past the end are kept: in 10 bytes, -4 from
    // the end gives 6 and -20 gives 0.
    m_Position = std::max<int64_t>(0, base + a_Offset);
    return m_Position;
}
} // namespace vcl
