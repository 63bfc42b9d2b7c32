/*
 * Prepares movie frames for the AVI writer: it scales screen images down to 24-bit bottom-up rows,
 * darkens both ends of the movie and reduces its colours to one shared palette of at most 256. The
 * palette comes from a median cut over a histogram of all frames, whose boxes are split until the
 * palette is full or no box can be cut. The order matters: frames are made and faded as 24-bit
 * colour, and Palettise comes last because it replaces their bytes with palette indices.
 */
#include "MovieFrames.h"

#include <algorithm>
#include <array>

namespace movies
{
namespace
{
constexpr int MOVIE_WIDTH = 320, MOVIE_HEIGHT = 240;
constexpr int PALETTE_SIZE = 256;
// Colours are counted and mapped at five bits a channel.
constexpr int LEVELS = 32;

// Rows are padded to a multiple of four bytes: 5 pixels of 24 bits take 15 bytes and are stored in
// 16.
int RowBytes(int a_Width, int a_BitCount)
{
    return (a_Width * a_BitCount / 8 + 3) / 4 * 4;
}

// Gives each colour its own index from 0 to 32767, provided each channel is within 0 to 31.
int Cell(int a_Red, int a_Green, int a_Blue)
{
    return (a_Red * LEVELS + a_Green) * LEVELS + a_Blue;
}

// A box of colour cells: its low and high corner per channel (red, green, blue).
struct SBox
{
    // Both corners are inclusive, so equal corners mean a single cell, which cannot be cut
    // further.
    std::array<int, 3> m_Low{0, 0, 0};
    std::array<int, 3> m_High{LEVELS - 1, LEVELS - 1, LEVELS - 1};
    uint64_t m_Count = 0;
};

template <typename Visit> void ForCells(const SBox& a_Box, Visit a_Visit)
{
    for (int r = a_Box.m_Low[0]; r <= a_Box.m_High[0]; ++r)
        for (int g = a_Box.m_Low[1]; g <= a_Box.m_High[1]; ++g)
            for (int b = a_Box.m_Low[2]; b <= a_Box.m_High[2]; ++b)
                a_Visit(r, g, b, Cell(r, g, b));
}

// Shrinks the box to the cells that occur and counts them.
void Fit(SBox& a_Box, const std::vector<uint64_t>& a_Counts)
{
    SBox fitted;
    // Starts inside out, so the first occupied cell sets both corners.
    fitted.m_Low = {LEVELS, LEVELS, LEVELS};
    fitted.m_High = {-1, -1, -1};
    ForCells(a_Box,
             [&](int a_R, int a_G, int a_B, int a_Cell)
             {
                 if (a_Counts[size_t(a_Cell)] == 0)
                     return;
                 const std::array<int, 3> at{a_R, a_G, a_B};
                 for (size_t c = 0; c < 3; ++c)
                     fitted.m_Low[c] = std::min(fitted.m_Low[c], at[c]),
                     fitted.m_High[c] = std::max(fitted.m_High[c], at[c]);
                 fitted.m_Count += a_Counts[size_t(a_Cell)];
             });
    // A box without pixels shrinks to its low cell with count 0, so the palette loop never tries
    // to cut it.
    a_Box = fitted.m_Count > 0 ? fitted : SBox{a_Box.m_Low, a_Box.m_Low, 0};
}

// Cuts the box across its longest side where half of its pixels lie on either side.
std::array<SBox, 2> Cut(const SBox& a_Box, const std::vector<uint64_t>& a_Counts)
{
    size_t side = 0;
    for (size_t c = 1; c < 3; ++c)
        if (a_Box.m_High[c] - a_Box.m_Low[c] > a_Box.m_High[side] - a_Box.m_Low[side])
            side = c;
    std::vector<uint64_t> slices(LEVELS, 0);
    ForCells(a_Box,
             [&](int a_R, int a_G, int a_B, int a_Cell)
             {
                 const std::array<int, 3> at{a_R, a_G, a_B};
                 slices[size_t(at[side])] += a_Counts[size_t(a_Cell)];
             });
    // Slices are added until they hold half the pixels, but the last one is always left for the
    // upper half. Slices of 10, 5, 50 and 35 stop after the third, giving 65 below and 35 above.
    int split = a_Box.m_Low[side];
    uint64_t below = slices[size_t(split)];
    while (split + 1 < a_Box.m_High[side] && below * 2 < a_Box.m_Count)
        below += slices[size_t(++split)];
    std::array<SBox, 2> halves{a_Box, a_Box};
    halves[0].m_High[side] = split;
    halves[1].m_Low[side] = split + 1;
    Fit(halves[0], a_Counts);
    Fit(halves[1], a_Counts);
    return halves;
}
} // namespace

Movie EmptyMovie()
{
    Movie movie;
    movie.Width = MOVIE_WIDTH;
    movie.Height = MOVIE_HEIGHT;
    movie.BitCount = 24;
    movie.FramesPerSecond = FRAMES_PER_SECOND;
    return movie;
}

// Each movie pixel is the mean of the screen pixels it covers, a block of 2 x 2 for a 640 x 480
// screen.
std::vector<uint8_t> HalvedFrame(const std::vector<uint32_t>& a_Pixels, int a_Width, int a_Height)
{
    const int rowBytes = RowBytes(MOVIE_WIDTH, 24);
    std::vector<uint8_t> frame(size_t(rowBytes) * MOVIE_HEIGHT, 0);
    // A buffer too small for its stated size yields a black frame instead of reading past its end.
    if (a_Width <= 0 || a_Height <= 0 || a_Pixels.size() < size_t(a_Width) * size_t(a_Height))
        return frame;
    for (int y = 0; y < MOVIE_HEIGHT; ++y)
        for (int x = 0; x < MOVIE_WIDTH; ++x)
        {
            // The screen pixels whose centres lie in this movie pixel.
            const int left = x * a_Width / MOVIE_WIDTH,
                      right = std::max(left + 1, (x + 1) * a_Width / MOVIE_WIDTH);
            // At least one row and column are taken even when the screen is smaller than the
            // movie, so pixels repeat and the count below is never zero.
            const int top = y * a_Height / MOVIE_HEIGHT,
                      bottom = std::max(top + 1, (y + 1) * a_Height / MOVIE_HEIGHT);
            std::array<uint32_t, 3> sum{0, 0, 0};
            for (int sy = top; sy < bottom; ++sy)
                for (int sx = left; sx < right; ++sx)
                {
                    const uint32_t pixel = a_Pixels[size_t(sy) * size_t(a_Width) + size_t(sx)];
                    // The low byte is summed first, which matches the blue, green, red order of
                    // the stored bytes.
                    sum[0] += pixel & 0xFF, sum[1] += (pixel >> 8) & 0xFF, sum[2] += (pixel >> 16) & 0xFF;
                }
            const auto count = uint32_t((right - left) * (bottom - top));
            // Screen rows run from the top down and stored rows from the bottom up, so row 0 goes
            // to row 239.
            uint8_t* out = &frame[size_t(MOVIE_HEIGHT - 1 - y) * size_t(rowBytes) + size_t(x) * 3];
            for (size_t c = 0; c < 3; ++c)
                out[c] = uint8_t(sum[c] / count);
        }
    return frame;
}

// Scales every byte directly, so the frames must still be 24-bit; on palette indices this would
// pick unrelated colours.
void FadeEnds(Movie& a_Movie)
{
    const int count = int(a_Movie.Frames.size());
    for (int index = 0; index < count; ++index)
    {
        // The distance to the nearer end sets the brightness: the first and last frames have 0 and
        // turn black. In a short movie the two fades meet in the middle.
        const int fromEnd = std::min(index, count - 1 - index);
        if (fromEnd >= FADE_FRAMES)
            continue;
        for (uint8_t& value : a_Movie.Frames[size_t(index)])
            value = uint8_t(value * fromEnd / FADE_FRAMES);
    }
}

// Expects 24-bit frames of the movie's full size, and must run only once, since it leaves 8-bit
// rows behind.
void Palettise(Movie& a_Movie)
{
    const int rowBytes24 = RowBytes(a_Movie.Width, 24), rowBytes8 = RowBytes(a_Movie.Width, 8);
    std::vector<uint64_t> counts(size_t(LEVELS * LEVELS * LEVELS), 0);
    // Per cell the sums of its pixels' red, green and blue.
    std::vector<std::array<uint64_t, 3>> sums(counts.size(), {0, 0, 0});
    for (const std::vector<uint8_t>& frame : a_Movie.Frames)
        for (int y = 0; y < a_Movie.Height; ++y)
            for (int x = 0; x < a_Movie.Width; ++x)
            {
                const uint8_t* bgr = &frame[size_t(y) * size_t(rowBytes24) + size_t(x) * 3];
                // Dropping three bits leaves 0 to 31 per channel. The sums below keep the full
                // 8-bit values, so the palette is finer than the cells.
                const auto cell = size_t(Cell(bgr[2] >> 3, bgr[1] >> 3, bgr[0] >> 3));
                ++counts[cell];
                sums[cell][0] += bgr[2], sums[cell][1] += bgr[1], sums[cell][2] += bgr[0];
            }
    std::vector<SBox> boxes(1);
    Fit(boxes[0], counts);
    // The fullest box that can still be cut is cut, until the palette is full.
    while (int(boxes.size()) < PALETTE_SIZE)
    {
        auto fullest = boxes.end();
        // A box of one cell is skipped however many pixels it has. With few colours no box is left
        // to cut, and the palette stays shorter than 256.
        for (auto box = boxes.begin(); box != boxes.end(); ++box)
            if (box->m_Low != box->m_High && (fullest == boxes.end() || box->m_Count > fullest->m_Count))
                fullest = box;
        if (fullest == boxes.end())
            break;
        const std::array<SBox, 2> halves = Cut(*fullest, counts);
        *fullest = halves[0];
        // Appending can move the vector and invalidate the iterator, so the first half is stored
        // through it beforehand.
        boxes.push_back(halves[1]);
    }
    // Each box's colour is the mean of its pixels; every cell maps to its box.
    std::vector<uint8_t> cellIndex(counts.size(), 0);
    a_Movie.Palette.clear();
    for (size_t index = 0; index < boxes.size(); ++index)
    {
        std::array<uint64_t, 3> sum{0, 0, 0};
        ForCells(boxes[index],
                 [&](int, int, int, int a_Cell)
                 {
                     for (size_t c = 0; c < 3; ++c)
                         sum[c] += sums[size_t(a_Cell)][c];
                     // The boxes do not overlap, so each cell that occurs gets one index, and 256
                     // boxes at most keep it within a byte. Cells outside the boxes keep 0 but are
                     // never looked up, as the same frames were counted.
                     cellIndex[size_t(a_Cell)] = uint8_t(index);
                 });
        // Only a movie without pixels has a box with count 0; it gets a single black entry.
        const uint64_t n = std::max<uint64_t>(1, boxes[index].m_Count);
        a_Movie.Palette.push_back(uint32_t((sum[0] / n) << 16 | (sum[1] / n) << 8 | (sum[2] / n)));
    }
    for (std::vector<uint8_t>& frame : a_Movie.Frames)
    {
        // Starting from zeros also fills the padding at the end of each row.
        std::vector<uint8_t> indexed(size_t(rowBytes8) * size_t(a_Movie.Height), 0);
        for (int y = 0; y < a_Movie.Height; ++y)
            for (int x = 0; x < a_Movie.Width; ++x)
            {
                const uint8_t* bgr = &frame[size_t(y) * size_t(rowBytes24) + size_t(x) * 3];
                indexed[size_t(y) * size_t(rowBytes8) + size_t(x)] =
                    cellIndex[size_t(Cell(bgr[2] >> 3, bgr[1] >> 3, bgr[0] >> 3))];
            }
        frame = std::move(indexed);
    }
    a_Movie.BitCount = 8;
}
} // namespace movies
