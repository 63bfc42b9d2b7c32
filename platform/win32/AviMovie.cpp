/*
 * Walks the nested chunks of a RIFF AVI file held in memory and copies out each stream's header
 * fields, format bytes and data chunks. Parse checks the signature, then EachChunk hands the
 * chunks of a range to a visitor, and the visitors descend into the lists hdrl, strl and movi. A
 * false result passes up through the enclosing walks, so one bad size refuses the whole file. The
 * header list has to come before the movie data, since data chunks are filed only under streams
 * already found.
 */
#include "win32/AviMovie.h"

namespace
{
using win32::avi::FourCc;

// Four bytes of identifier and four of data size, low byte first.
constexpr size_t CHUNK_HEADER = 8;
// The last field read, the bottom of the frame, ends at byte 56.
constexpr size_t STREAM_HEADER_SIZE = 56;
// Data chunks name their stream with two decimal digits, so 00 to 99 is all they can reach.
constexpr size_t MAXIMUM_STREAMS = 100;
// "rec " lists may hold further ones; deeper nesting is refused.
constexpr int MAXIMUM_NESTING = 8;

uint32_t Long(const uint8_t* a_Bytes)
{
    // The top byte is widened to unsigned first, because a value of 0x80 or more shifted by 24
    // would not fit a signed int.
    return a_Bytes[0] | (a_Bytes[1] << 8) | (a_Bytes[2] << 16) | (static_cast<uint32_t>(a_Bytes[3]) << 24);
}

int16_t Short(const uint8_t* a_Bytes)
{
    // The cast brings back the sign: the bytes FF FF give -1.
    return static_cast<int16_t>(a_Bytes[0] | (a_Bytes[1] << 8));
}

// One chunk: its identifier and its data inside the file.
struct Chunk
{
    uint32_t Id = 0;
    const uint8_t* Data = nullptr;
    size_t Size = 0;
};

// The chunks one after the other inside [a_Begin, a_End); false when one passes the end.
template <class Visit> bool EachChunk(const uint8_t* a_Begin, const uint8_t* a_End, Visit a_Visit)
{
    const uint8_t* at = a_Begin;
    // Fewer than eight bytes left over end the walk without failing it.
    while (static_cast<size_t>(a_End - at) >= CHUNK_HEADER)
    {
        const Chunk chunk{Long(at), at + CHUNK_HEADER, Long(at + 4)};
        // The size is compared with the bytes that remain, so no pointer past the end is formed
        // from it.
        if (chunk.Size > static_cast<size_t>(a_End - chunk.Data))
            return false;
        if (!a_Visit(chunk))
            return false;
        // Data of odd length is followed by a pad byte: a size of 5 moves on by 6.
        at = chunk.Data + chunk.Size + (chunk.Size & 1);
        // The last pad byte may be absent. Without this step the difference in the loop condition
        // would be negative and turn into a huge size.
        if (at > a_End)
            at = a_End;
    }
    return true;
}

bool IsList(const Chunk& a_Chunk, uint32_t a_Kind)
{
    // The size test comes before the kind is read, and it is what lets callers start at Data + 4.
    return a_Chunk.Id == FourCc('L', 'I', 'S', 'T') && a_Chunk.Size >= 4 && Long(a_Chunk.Data) == a_Kind;
}

bool ReadStreamList(const Chunk& a_List, win32::avi::Stream& a_Stream)
{
    bool header = false;
    const bool whole = EachChunk(
        a_List.Data + 4, a_List.Data + a_List.Size,
        [&](const Chunk& a_Chunk)
        {
            // A shorter header is passed over, and the stream fails unless another one in the list
            // is long enough.
            if (a_Chunk.Id == FourCc('s', 't', 'r', 'h') && a_Chunk.Size >= STREAM_HEADER_SIZE)
            {
                const uint8_t* data = a_Chunk.Data;
                a_Stream.Type = Long(data);
                a_Stream.Handler = Long(data + 4);
                a_Stream.Scale = Long(data + 20);
                a_Stream.Rate = Long(data + 24);
                a_Stream.Start = Long(data + 28);
                a_Stream.Length = Long(data + 32);
                a_Stream.Frame = RECT{Short(data + 48), Short(data + 50), Short(data + 52), Short(data + 54)};
                header = true;
            }
            else if (a_Chunk.Id == FourCc('s', 't', 'r', 'f'))
            {
                a_Stream.Format.assign(a_Chunk.Data, a_Chunk.Data + a_Chunk.Size);
            }
            return true;
        });
    return whole && header;
}

// The stream number of a data chunk ("00dc", "01wb", ...), or -1.
int StreamNumber(uint32_t a_Id)
{
    // The first character sits in the lowest byte: "01wb" gives high 0 and low 1, so stream 1.
    const int high = static_cast<int>(a_Id & 0xFF) - '0';
    const int low = static_cast<int>((a_Id >> 8) & 0xFF) - '0';
    return high >= 0 && high <= 9 && low >= 0 && low <= 9 ? high * 10 + low : -1;
}

bool ReadMovieData(const Chunk& a_List, win32::avi::Movie& a_Movie, int a_Depth = 0)
{
    // The movi list is depth 0, so eight "rec " lists inside one another pass and a ninth fails
    // the file.
    if (a_Depth > MAXIMUM_NESTING)
        return false;
    return EachChunk(a_List.Data + 4, a_List.Data + a_List.Size,
                     [&](const Chunk& a_Chunk)
                     {
                         if (IsList(a_Chunk, FourCc('r', 'e', 'c', ' ')))
                             return ReadMovieData(a_Chunk, a_Movie, a_Depth + 1);
                         const int number = StreamNumber(a_Chunk.Id);
                         // Chunks without a stream number, or with one beyond the streams found,
                         // are skipped and do not fail the file.
                         if (number >= 0 && static_cast<size_t>(number) < a_Movie.Streams.size())
                             a_Movie.Streams[static_cast<size_t>(number)].Chunks.emplace_back(
                                 a_Chunk.Data, a_Chunk.Data + a_Chunk.Size);
                         return true;
                     });
}
} // namespace

namespace win32::avi
{
std::optional<Movie> Parse(const std::vector<uint8_t>& a_File)
{
    if (a_File.size() < 12 || Long(a_File.data()) != FourCc('R', 'I', 'F', 'F') ||
        Long(a_File.data() + 8) != FourCc('A', 'V', 'I', ' '))
        return std::nullopt;
    // The RIFF size counts the form type; one below that ends the file before its chunks.
    const size_t riffEnd = std::min<size_t>(a_File.size(), size_t{Long(a_File.data() + 4)} + CHUNK_HEADER);
    // A size field of 3 gives an end of 11, before the first chunk at 12.
    if (riffEnd < 12)
        return std::nullopt;
    Movie movie;
    bool headers = false;
    const bool whole =
        EachChunk(a_File.data() + 12, a_File.data() + riffEnd,
                  [&](const Chunk& a_Chunk)
                  {
                      if (IsList(a_Chunk, FourCc('h', 'd', 'r', 'l')))
                      {
                          headers = EachChunk(a_Chunk.Data + 4, a_Chunk.Data + a_Chunk.Size,
                                              [&](const Chunk& a_Inner)
                                              {
                                                  if (!IsList(a_Inner, FourCc('s', 't', 'r', 'l')))
                                                      return true;
                                                  if (movie.Streams.size() == MAXIMUM_STREAMS)
                                                      return false;
                                                  // Added before it is read, so that its index is its
                                                  // place among the strl lists, which is the number
                                                  // data chunks use.
                                                  movie.Streams.emplace_back();
                                                  return ReadStreamList(a_Inner, movie.Streams.back());
                                              });
                          return headers;
                      }
                      if (IsList(a_Chunk, FourCc('m', 'o', 'v', 'i')))
                          return ReadMovieData(a_Chunk, movie);
                      return true;
                  });
    // A file without a movi list still passes, with streams that hold no chunks.
    if (!whole || !headers)
        return std::nullopt;
    return movie;
}
} // namespace win32::avi
