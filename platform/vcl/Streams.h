#pragma once
// Byte streams: the abstract stream with its checked reads and writes, a stream over
// an open file of the game folder, and a stream in memory.

#include "vcl/SysUtils.h"

#include "win32/Types.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vcl
{
// A read or write that could not move the whole count.
class EStreamError : public Exception
{
public:
    using Exception::Exception;
};
class EReadError : public EStreamError
{
public:
    using EStreamError::EStreamError;
};
class EWriteError : public EStreamError
{
public:
    using EStreamError::EStreamError;
};
// A file that could not be opened or created.
class EFOpenError : public EStreamError
{
public:
    using EStreamError::EStreamError;
};

enum class TSeekOrigin
{
    soBeginning,
    soCurrent,
    soEnd,
};

class TStream : public TObject
{
public:
    // The bytes moved, fewer at the end of the stream.
    virtual int64_t Read(void* a_Buffer, int64_t a_Count) = 0;
    virtual int64_t Write(const void* a_Buffer, int64_t a_Count) = 0;
    // The new position.
    virtual int64_t Seek(int64_t a_Offset, TSeekOrigin a_Origin) = 0;

    int64_t Position() { return Seek(0, TSeekOrigin::soCurrent); }
    void SetPosition(int64_t a_Position) { Seek(a_Position, TSeekOrigin::soBeginning); }
    int64_t Size();
    // The bytes between the position and the end.
    int64_t Remaining() { return Size() - Position(); }

    // All of a_Count or EReadError "Stream read error" / EWriteError "Stream write error".
    void ReadBuffer(void* a_Buffer, int64_t a_Count);
    void WriteBuffer(const void* a_Buffer, int64_t a_Count);
};

// File open modes.
enum class TFileMode
{
    fmOpenRead,      // existing file, read only
    fmOpenReadWrite, // existing file, read and write
    fmCreate,        // new or truncated file, read and write
};

// A stream over a file of the game folder; the file is closed with the stream.
// Opening fails with EFOpenError "Cannot open file \"<name>\"" or, for fmCreate,
// "Cannot create file \"<name>\"".
class TFileStream : public TStream
{
public:
    TFileStream(const std::string& a_FileName, TFileMode a_Mode);
    ~TFileStream() override;

    int64_t Read(void* a_Buffer, int64_t a_Count) override;
    int64_t Write(const void* a_Buffer, int64_t a_Count) override;
    int64_t Seek(int64_t a_Offset, TSeekOrigin a_Origin) override;

    const std::string& FileName() const { return m_FileName; }

private:
    std::string m_FileName;
    HANDLE m_Handle;
};

// A growing block of bytes in memory.
class TMemoryStream : public TStream
{
public:
    TMemoryStream() = default;
    explicit TMemoryStream(std::vector<uint8_t> a_Bytes) : m_Bytes(std::move(a_Bytes)) {}

    int64_t Read(void* a_Buffer, int64_t a_Count) override;
    int64_t Write(const void* a_Buffer, int64_t a_Count) override;
    int64_t Seek(int64_t a_Offset, TSeekOrigin a_Origin) override;

    const std::vector<uint8_t>& Bytes() const { return m_Bytes; }

private:
    std::vector<uint8_t> m_Bytes;
    int64_t m_Position = 0;
};
} // namespace vcl
