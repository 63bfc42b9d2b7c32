/*
 * Reads AVI movies from the game folder into memory and hands out their streams and uncompressed
 * frames. Opening a file parses it whole; a stream is then taken from the file, and a frame reader
 * from the stream. Handles are the addresses of objects held in the tables of MODULE_Avi, and
 * calls look them up there before use, so an unknown or released handle gives an error value.
 * Streams and readers share ownership of the movie, so a file may be released while they are still
 * in use.
 */
#include "win32/Avi.h"

#include "win32/AviMovie.h"
#include "win32/GameFolder.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <unordered_map>

namespace
{
using win32::avi::Movie;

// Files above this size are not read.
constexpr std::streamoff LARGEST_FILE = std::streamoff{1} << 30;
constexpr DWORD BITMAP_HEADER_SIZE = 40;

// References counts the handle's holders and starts at 1 for the caller that opened the file.
// Reaching 0 removes the table entry, but the movie lives on while a stream or reader shares it.
struct FileObject
{
    Movie Contents;
    ULONG References = 1;
};

struct StreamObject
{
    std::shared_ptr<FileObject> File;
    size_t Index = 0;
    ULONG References = 1;
};

struct FrameReader
{
    std::shared_ptr<FileObject> File;
    size_t Index = 0;
    BITMAPINFOHEADER Header{};
    size_t TableBytes = 0;
    size_t PixelBytes = 0;
    // The header and colour table are filled in once when the reader is opened; later calls
    // replace only the pixels behind them.
    std::vector<uint8_t> Packed; // the last frame handed out
};

struct AviState
{
    std::unordered_map<void*, std::shared_ptr<FileObject>> Files;
    std::unordered_map<void*, std::unique_ptr<StreamObject>> Streams;
    std::unordered_map<void*, std::unique_ptr<FrameReader>> Readers;
};

AviState MODULE_Avi;

// Looks the handle up by address without dereferencing it, and gives null when the table does not
// hold it.
template <class Table> auto Find(Table& a_Table, void* a_Handle) -> decltype(a_Table.begin()->second.get())
{
    const auto found = a_Table.find(a_Handle);
    return found == a_Table.end() ? nullptr : found->second.get();
}

std::optional<std::vector<uint8_t>> ReadFile(LPCSTR a_FileName)
{
    const std::optional<std::filesystem::path> path = win32::ResolveGamePath(a_FileName);
    if (!path)
        return std::nullopt;
    // Opening at the end makes tellg report the file size. A failed open becomes -1 and is refused
    // by the check below.
    std::ifstream file(*path, std::ios::binary | std::ios::ate);
    const std::streamoff size = file ? static_cast<std::streamoff>(file.tellg()) : -1;
    if (size < 0 || size > LARGEST_FILE)
        return std::nullopt;
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    file.seekg(0);
    if (!file.read(reinterpret_cast<char*>(bytes.data()), size))
        return std::nullopt;
    return bytes;
}

// The result points into the shared movie, so it is good only while something keeps that movie
// alive.
const win32::avi::Stream* StreamOf(PAVISTREAM a_Stream)
{
    const StreamObject* stream = Find(MODULE_Avi.Streams, a_Stream);
    return stream != nullptr ? &stream->File->Contents.Streams[stream->Index] : nullptr;
}

// The bitmap header of an uncompressed video format this layer hands out, with the
// bytes of its colour table and of one frame's pixels.
bool DescribeFrames(const std::vector<uint8_t>& a_Format, FrameReader& a_Reader)
{
    if (a_Format.size() < BITMAP_HEADER_SIZE)
        return false;
    // Copied rather than cast, since a byte vector promises no alignment for the structure.
    std::memcpy(&a_Reader.Header, a_Format.data(), BITMAP_HEADER_SIZE);
    const BITMAPINFOHEADER& header = a_Reader.Header;
    const WORD bits = header.biBitCount;
    // Heights of zero or below are refused, so top-down bitmaps are not offered. The limit of
    // 0x4000 (16384) each way keeps the largest frame, at 32 bits, to 65536 * 16384 = 2^30 bytes.
    if (header.biSize < BITMAP_HEADER_SIZE || header.biCompression != BI_RGB || header.biWidth <= 0 ||
        header.biHeight <= 0 || header.biWidth > 0x4000 || header.biHeight > 0x4000 ||
        (bits != 8 && bits != 16 && bits != 24 && bits != 32))
        return false;
    // Only 8-bit frames carry a colour table here, and a count of 0 stands for the full 256
    // entries.
    const size_t colors = bits == 8 ? (header.biClrUsed != 0 ? header.biClrUsed : 256) : 0;
    if (colors > 256 || header.biSize + colors * 4 > a_Format.size())
        return false;
    a_Reader.Header.biSize = BITMAP_HEADER_SIZE;
    a_Reader.Header.biClrUsed = static_cast<DWORD>(colors);
    a_Reader.TableBytes = colors * 4;
    // Rows are padded to whole groups of 4 bytes: 5 pixels of 24 bits are 120 bits, (120 + 31) /
    // 32 = 4 groups, so 16 bytes a row.
    a_Reader.PixelBytes =
        (static_cast<size_t>(header.biWidth) * bits + 31) / 32 * 4 * static_cast<size_t>(header.biHeight);
    a_Reader.Packed.assign(BITMAP_HEADER_SIZE + a_Reader.TableBytes, 0);
    std::memcpy(a_Reader.Packed.data(), &a_Reader.Header, BITMAP_HEADER_SIZE);
    std::memcpy(a_Reader.Packed.data() + BITMAP_HEADER_SIZE, a_Format.data() + header.biSize,
                a_Reader.TableBytes);
    return true;
}
} // namespace

namespace win32::avi
{
// Drops the tables, so handles given out before are no longer found and frame pointers lose their
// memory.
void Reset()
{
    MODULE_Avi = AviState{};
}
} // namespace win32::avi

// Nothing to prepare: the tables exist from program start, and calls are not counted.
void AVIFileInit()
{
}

// Leaves open handles as they are; they go through their own release or close calls.
void AVIFileExit()
{
}

HRESULT AVIFileOpenA(PAVIFILE* a_File, LPCSTR a_FileName, UINT a_Mode, void*)
{
    if (a_File == nullptr || a_FileName == nullptr || a_Mode != OF_READ)
        return AVIERR_BADPARAM;
    *a_File = nullptr;
    const std::optional<std::vector<uint8_t>> bytes = ReadFile(a_FileName);
    if (!bytes)
        return AVIERR_FILEOPEN;
    std::optional<Movie> movie = win32::avi::Parse(*bytes);
    if (!movie)
        return AVIERR_BADFORMAT;
    auto file = std::make_shared<FileObject>();
    file->Contents = std::move(*movie);
    *a_File = reinterpret_cast<PAVIFILE>(file.get());
    // std::move is only a cast, so file.get() still yields the address whichever argument is
    // evaluated first; the pointer moves inside emplace.
    MODULE_Avi.Files.emplace(file.get(), std::move(file));
    return AVIERR_OK;
}

HRESULT AVIFileGetStream(PAVIFILE a_File, PAVISTREAM* a_Stream, DWORD a_Type, LONG a_Number)
{
    const auto found = MODULE_Avi.Files.find(a_File);
    if (a_Stream == nullptr || found == MODULE_Avi.Files.end())
        return AVIERR_BADPARAM;
    *a_Stream = nullptr;
    const std::vector<win32::avi::Stream>& streams = found->second->Contents.Streams;
    LONG seen = 0;
    for (size_t index = 0; index < streams.size(); ++index)
    {
        if (a_Type != 0 && streams[index].Type != a_Type)
            continue;
        // Only streams of the wanted type are counted. With video, audio, video, asking for video
        // number 1 gives index 2. A negative number matches nothing and ends in AVIERR_NODATA.
        if (seen++ != a_Number)
            continue;
        // Each call makes a new handle with its own count, even for a stream already handed out.
        auto stream = std::make_unique<StreamObject>();
        stream->File = found->second;
        stream->Index = index;
        *a_Stream = reinterpret_cast<PAVISTREAM>(stream.get());
        MODULE_Avi.Streams.emplace(stream.get(), std::move(stream));
        return AVIERR_OK;
    }
    return AVIERR_NODATA;
}

ULONG AVIFileRelease(PAVIFILE a_File)
{
    FileObject* file = Find(MODULE_Avi.Files, a_File);
    if (file == nullptr)
        return 0;
    if (--file->References == 0)
    {
        // This destroys the table's reference, so file must not be used after it.
        MODULE_Avi.Files.erase(a_File);
        return 0;
    }
    return file->References;
}

ULONG AVIStreamRelease(PAVISTREAM a_Stream)
{
    StreamObject* stream = Find(MODULE_Avi.Streams, a_Stream);
    if (stream == nullptr)
        return 0;
    if (--stream->References == 0)
    {
        MODULE_Avi.Streams.erase(a_Stream);
        return 0;
    }
    return stream->References;
}

HRESULT AVIStreamInfoA(PAVISTREAM a_Stream, AVISTREAMINFOA* a_Info, LONG a_Size)
{
    const win32::avi::Stream* stream = StreamOf(a_Stream);
    // The size is compared as a signed value, so a negative one is refused as too small.
    if (stream == nullptr || a_Info == nullptr || a_Size < static_cast<LONG>(sizeof(AVISTREAMINFOA)))
        return AVIERR_BADPARAM;
    *a_Info = AVISTREAMINFOA{};
    a_Info->fccType = stream->Type;
    a_Info->fccHandler = stream->Handler;
    a_Info->dwScale = stream->Scale;
    a_Info->dwRate = stream->Rate;
    a_Info->dwStart = stream->Start;
    a_Info->dwLength = stream->Length;
    a_Info->rcFrame = stream->Frame;
    return AVIERR_OK;
}

LONG AVIStreamStart(PAVISTREAM a_Stream)
{
    const win32::avi::Stream* stream = StreamOf(a_Stream);
    return stream != nullptr ? static_cast<LONG>(stream->Start) : -1;
}

LONG AVIStreamLength(PAVISTREAM a_Stream)
{
    const win32::avi::Stream* stream = StreamOf(a_Stream);
    return stream != nullptr ? static_cast<LONG>(stream->Length) : -1;
}

PGETFRAME AVIStreamGetFrameOpen(PAVISTREAM a_Stream, const BITMAPINFOHEADER* a_Wanted)
{
    const StreamObject* stream = Find(MODULE_Avi.Streams, a_Stream);
    if (stream == nullptr || a_Wanted != nullptr)
        return nullptr;
    const win32::avi::Stream& contents = stream->File->Contents.Streams[stream->Index];
    auto reader = std::make_unique<FrameReader>();
    reader->File = stream->File;
    reader->Index = stream->Index;
    // On this return the reader is freed with its unique_ptr, as it has not entered the table yet.
    if (contents.Type != streamtypeVIDEO || !DescribeFrames(contents.Format, *reader))
        return nullptr;
    // Taken before the move below, after which reader is empty.
    const auto handle = reinterpret_cast<PGETFRAME>(reader.get());
    MODULE_Avi.Readers.emplace(reader.get(), std::move(reader));
    return handle;
}

LPVOID AVIStreamGetFrame(PGETFRAME a_Frames, LONG a_Position)
{
    FrameReader* reader = Find(MODULE_Avi.Readers, a_Frames);
    if (reader == nullptr)
        return nullptr;
    const win32::avi::Stream& stream = reader->File->Contents.Streams[reader->Index];
    // Positions count from the stream's start: with a start of 10, position 12 is chunk 2. The
    // 64-bit type lets a position before the start come out negative instead of wrapping.
    const int64_t index = int64_t{a_Position} - stream.Start;
    if (index < 0 || index >= static_cast<int64_t>(stream.Chunks.size()) ||
        stream.Chunks[static_cast<size_t>(index)].size() < reader->PixelBytes)
        return nullptr;
    const std::vector<uint8_t>& chunk = stream.Chunks[static_cast<size_t>(index)];
    const size_t pixels = BITMAP_HEADER_SIZE + reader->TableBytes;
    // Grows the buffer on the first frame only. Later calls keep the same size and overwrite the
    // same memory, so a caller that needs the previous frame must copy it first.
    reader->Packed.resize(pixels + reader->PixelBytes);
    std::memcpy(reader->Packed.data() + pixels, chunk.data(), reader->PixelBytes);
    return reader->Packed.data();
}

HRESULT AVIStreamGetFrameClose(PGETFRAME a_Frames)
{
    // Closing frees the packed buffer too, which ends the life of the last frame pointer. A second
    // close finds no entry and reports a bad parameter.
    return MODULE_Avi.Readers.erase(a_Frames) != 0 ? AVIERR_OK : AVIERR_BADPARAM;
}
