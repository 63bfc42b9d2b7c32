#pragma once
// The base of the menu's data classes: a dump of their values for the trace, a copy
// between objects of one class, and reading and writing through a stream; the file
// stream of the save games and the raw little-endian stream fields.

#include "vcl/Streams.h"
#include "vcl/StringList.h"

#include <cstdint>
#include <string>
#include <vector>

class TDataObject : public vcl::TObject
{
public:
    // "---Class: <name>" and the lines DumpValues adds; valid until the next Dump.
    const std::vector<std::string>& Dump();
    // a_Source must be of exactly this class ("<class>.Assign: Incompatible
    // classtype"); descendants call this first, then copy their fields.
    virtual void Assign(const TDataObject& a_Source);
    virtual void SaveToStream(vcl::TStream&) const {}
    virtual void LoadFromStream(vcl::TStream&) {}

protected:
    virtual void DumpValues() = 0;
    void DumpString(const std::string& a_Name, const std::string& a_Value);
    void DumpInteger(const std::string& a_Name, int64_t a_Value);
    void DumpBoolean(const std::string& a_Name, bool a_Value);
    void DumpObject(TDataObject& a_Other);

private:
    std::vector<std::string> m_DumpList;
};

// The file stream of the save games.
class TDataStream : public vcl::TFileStream
{
public:
    using vcl::TFileStream::TFileStream;
};

// 4 bytes, a 32-bit little-endian integer.
int32_t StreamReadLong(vcl::TStream& a_Stream);
void StreamWriteLong(vcl::TStream& a_Stream, int32_t a_Value);
// 1 byte.
uint8_t StreamReadByte(vcl::TStream& a_Stream);
void StreamWriteByte(vcl::TStream& a_Stream, uint8_t a_Value);
// 33 bytes: a length byte and 32 characters. A length above 32 is a damaged file:
// EReadError.
std::string StreamReadName(vcl::TStream& a_Stream);
void StreamWriteName(vcl::TStream& a_Stream, const std::string& a_Name);

constexpr int NAME_FIELD_LENGTH = 32;
