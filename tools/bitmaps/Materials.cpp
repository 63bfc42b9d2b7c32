/*
 * Paints material pictures pixel by pixel. Make asks ShadeOf for each pixel, which hands it to the
 * painter of the chosen kind; the painter answers with a ramp and a brightness, and Make turns
 * these into an index of the palette built by PaletteOf. Painters keep no state: a pixel depends
 * on its position, the picture size and the seed alone, so pixels could be computed in any order.
 * Their variation comes from Hash, either directly per pixel or cell, or smoothed by Noise and
 * summed by Fractal, whose lattices wrap at the picture's edges.
 */
#include "Materials.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <optional>

namespace materials
{
namespace
{
constexpr float TWO_PI = 6.2831853f;

// A shade of one ramp, 0 dark to 1 light.
struct Shade
{
    int Ramp;
    // Painters add up terms and may pass 1, as Flagstones can with 0.2 + 0.25 + 0.45 + 0.12 + 0.1;
    // Make clamps the sum.
    float Value;
};

// Scrambles the bits: the shifts fold high bits into low ones, the multiplications carry low bits
// upwards, wrapping as unsigned arithmetic does. Each step can be undone (both factors are odd),
// so different inputs never give the same result. Zero stays zero.
uint32_t Mix(uint32_t a_Value)
{
    a_Value ^= a_Value >> 16;
    a_Value *= 0x7FEB352Du;
    a_Value ^= a_Value >> 15;
    a_Value *= 0x846CA68Bu;
    a_Value ^= a_Value >> 16;
    return a_Value;
}

// A number in [0, 1) of a lattice point; the same point always gives the same number.
float Hash(int a_X, int a_Y, uint32_t a_Seed)
{
    // The row is mixed with the seed before the column joins in, so that swapping the coordinates,
    // as in (1, 2) and (2, 1), does not give the same input.
    const uint32_t h =
        Mix(static_cast<uint32_t>(a_X) * 0x9E3779B1u ^ Mix(static_cast<uint32_t>(a_Y) + a_Seed));
    // Keeps the top 24 bits, which a float holds exactly; with all 32 the largest values would
    // round up to 1.
    return static_cast<float>(h >> 8) / 16777216.0f;
}

// The % operator keeps the sign of a negative value: -1 % 4 is -1, and adding the period gives 3.
// The period must be above zero.
int Wrap(int a_Value, int a_Period)
{
    const int value = a_Value % a_Period;
    return value < 0 ? value + a_Period : value;
}

// Maps 0 to 0, 0.5 to 0.5 and 1 to 1 with a flat slope at both ends, so that neighbouring lattice
// cells join without a visible crease; 0.25 becomes 0.156.
float Smooth(float a_T)
{
    return a_T * a_T * (3 - 2 * a_T);
}

// Value noise over a lattice of a_Cells x a_Cells cells across the picture, which repeats
// at the picture's edges; a_U and a_V run from 0 to 1 across it.
float Noise(float a_U, float a_V, int a_CellsU, int a_CellsV, uint32_t a_Seed)
{
    const float u = a_U * static_cast<float>(a_CellsU);
    const float v = a_V * static_cast<float>(a_CellsV);
    const int x = static_cast<int>(std::floor(u));
    const int y = static_cast<int>(std::floor(v));
    const float fx = Smooth(u - static_cast<float>(x));
    const float fy = Smooth(v - static_cast<float>(y));
    // Wrapping the corners makes the noise repeat: with 4 cells and u = 3.6, corner 3 is blended
    // with corner 4, which is corner 0 again, the one the left edge starts from.
    const auto at = [&](int a_Dx, int a_Dy)
    { return Hash(Wrap(x + a_Dx, a_CellsU), Wrap(y + a_Dy, a_CellsV), a_Seed); };
    const float top = at(0, 0) + (at(1, 0) - at(0, 0)) * fx;
    const float bottom = at(0, 1) + (at(1, 1) - at(0, 1)) * fx;
    return top + (bottom - top) * fy;
}

// Octaves of noise from a_Cells cells up, each twice as fine and half as strong; 0 to 1.
float Fractal(float a_U, float a_V, int a_Cells, int a_Octaves, uint32_t a_Seed)
{
    // Dividing by the summed strengths keeps the result between 0 and 1: three octaves weigh 1 +
    // 0.5 + 0.25 = 1.75. Doubling keeps the cell counts whole, so each octave still repeats at the
    // edges, and the seed offset gives each octave a lattice of its own.
    float sum = 0, weight = 0, strength = 1;
    for (int octave = 0; octave < a_Octaves; ++octave, strength *= 0.5f)
    {
        sum += strength * Noise(a_U, a_V, a_Cells << octave, a_Cells << octave, a_Seed + 101u * octave);
        weight += strength;
    }
    return sum / weight;
}

// A picture's pixel as fractions of its size, and the pixel itself.
struct Point
{
    int X, Y, Width, Height;
    // The half places the sample at the pixel's centre, so the fraction never reaches 0 or 1.
    float U() const { return (static_cast<float>(X) + 0.5f) / static_cast<float>(Width); }
    float V() const { return (static_cast<float>(Y) + 0.5f) / static_cast<float>(Height); }
};

// Distance from the pixel to the nearest edge of its cell in a grid of a_W x a_H cells whose
// odd rows are shifted by a_Shift, and the cell's column and row (wrapped).
struct Cell
{
    int Column, Row;
    int Edge; // pixels to the nearest edge, 0 on the edge
    int Left, Top;
};

// Shifting wraps at the picture's width, so a cell cut by the right edge goes on at the left with
// the same column and thus the same tone. Example: width 64, cells of 32 x 32, shift 16, pixel
// (50, 40): row 1 is odd, 66 wraps to 2, so column 0, left 2, top 8 and edge 2. Cell sizes have to
// divide the picture's size for this to come out even.
Cell CellOf(const Point& a_P, int a_W, int a_H, int a_Shift)
{
    const int row = a_P.Y / a_H;
    const int shifted = Wrap(a_P.X + (row % 2 ? a_Shift : 0), a_P.Width);
    const int column = shifted / a_W;
    const int left = shifted - column * a_W;
    const int top = a_P.Y - row * a_H;
    const int edge = std::min(std::min(left, a_W - 1 - left), std::min(top, a_H - 1 - top));
    return {column, row, edge, left, top};
}

Shade Flagstones(const Point& a_P, uint32_t a_Seed)
{
    const int size = std::max(4, a_P.Width / 2);
    const int high = std::max(4, a_P.Height / 2);
    // Two slabs each way. Both sides of a slab count as edge, so the joint between two slabs is
    // two pixels wide.
    const Cell cell = CellOf(a_P, size, high, size / 2);
    const float grain = Fractal(a_P.U(), a_P.V(), 4, 4, a_Seed);
    if (cell.Edge == 0)
        return {1, 0.25f + 0.3f * grain};
    // Hashed from the cell and not the pixel, so the whole slab shares one tone. The offset added
    // to the seed keeps this draw independent of the others.
    const float tone = Hash(cell.Column, cell.Row, a_Seed + 7);
    // Worn edges: the slab's rim falls off a little towards its joint.
    const float rim = cell.Edge == 1 ? (cell.Left == 1 || cell.Top == 1 ? 0.12f : -0.12f) : 0.0f;
    const float speck = Hash(a_P.X, a_P.Y, a_Seed + 3) * 0.1f;
    return {0, 0.2f + 0.25f * tone + 0.45f * grain + rim + speck};
}

// Blocks laid in a_Courses courses of a_PerCourse blocks each, in a running bond.
Shade Coursed(const Point& a_P, uint32_t a_Seed, int a_Courses, int a_PerCourse)
{
    // The lower bounds give small pictures fewer, larger blocks: for bricks, height 64 gives 8
    // courses of 8 rows, but height 16 gives 4 courses of 4 rows instead of 8 of 2.
    const int course = std::max(4, a_P.Height / a_Courses);
    const int length = std::max(8, a_P.Width / a_PerCourse);
    const Cell cell = CellOf(a_P, length, course, length / 2);
    const float grain = Fractal(a_P.U(), a_P.V(), 8, 3, a_Seed);
    // Mortar along each course's bottom and each brick's left end.
    if (cell.Top == course - 1 || cell.Left == 0)
        return {1, 0.35f + 0.4f * grain};
    const float tone = Hash(cell.Column, cell.Row, a_Seed + 11);
    // About one block in five takes the accent ramp; since the same tone also sets the brightness,
    // these start at 0.53 or more.
    const int ramp = tone > 0.8f ? 2 : 0;
    // Row course - 1 is mortar, so course - 2 is the lowest row of the block itself and gets the
    // shadow.
    const float bevel = cell.Top == 0 ? 0.1f : cell.Top == course - 2 ? -0.1f : 0.0f;
    const float speck = Hash(a_P.X, a_P.Y, a_Seed + 5) * 0.12f;
    return {ramp, 0.25f + 0.35f * tone + 0.3f * grain + bevel + speck};
}

Shade Brick(const Point& a_P, uint32_t a_Seed)
{
    return Coursed(a_P, a_Seed, 8, 4);
}

Shade Ashlar(const Point& a_P, uint32_t a_Seed)
{
    // A seed of its own, so that a ledge does not repeat the tones of a brick wall.
    return Coursed(a_P, Mix(a_Seed + 97), 4, 2);
}

Shade Plaster(const Point& a_P, uint32_t a_Seed)
{
    const float coat = Fractal(a_P.U(), a_P.V(), 4, 4, a_Seed);
    // A coarser lattice with its own seed makes broad blotches. They count only above 0.58: a
    // stain of 0.7 takes 0.19 off the value.
    const float stain = Fractal(a_P.U(), a_P.V(), 2, 2, a_Seed + 17);
    const float speck = Hash(a_P.X, a_P.Y, a_Seed + 9) * 0.08f;
    // Damp stains darken the coat gradually towards their middle.
    const float damp = std::max(0.0f, stain - 0.58f) * 1.6f;
    return {0, 0.5f + 0.35f * coat + speck - damp};
}

Shade Planks(const Point& a_P, uint32_t a_Seed)
{
    const int board = std::max(4, a_P.Height / 4);
    const int row = a_P.Y / board;
    const int top = a_P.Y - row * board;
    // Each board's butt joint lies somewhere along it.
    const int joint = static_cast<int>(Hash(row, 0, a_Seed + 13) * static_cast<float>(a_P.Width));
    // Hash stays below 1, so the joint is a column inside the picture.
    if (top == board - 1 || a_P.X == joint)
        return {1, 0.2f + 0.2f * Hash(a_P.X, a_P.Y, a_Seed)};
    const float wobble = Fractal(a_P.U(), a_P.V(), 4, 2, a_Seed + 19);
    // The sine runs 3 * 4 = 12 whole cycles down the picture, so it meets itself at the top and
    // bottom edges. The wobble bends the lines, and the hash of the row shifts the phase so that
    // boards do not share one pattern.
    const float rings = 0.5f + 0.5f * std::sin(TWO_PI * (3.0f * a_P.V() + 2.0f * wobble) * 4.0f +
                                               Hash(row, 1, a_Seed) * TWO_PI);
    // Two cells across against one per pixel row stretch the noise into long streaks along the
    // board.
    const float streak = Noise(a_P.U(), a_P.V(), 2, a_P.Height, a_Seed + 23);
    const float tone = Hash(row, 2, a_Seed + 29);
    const float edge = top == 0 ? 0.12f : 0.0f;
    return {tone > 0.75f ? 2 : 0, 0.2f + 0.3f * rings + 0.3f * streak + 0.15f * tone + edge};
}

Shade Metal(const Point& a_P, uint32_t a_Seed)
{
    const int plate = std::max(8, a_P.Width / 2);
    const int high = std::max(8, a_P.Height / 2);
    const Cell cell = CellOf(a_P, plate, high, 0);
    // Rivets a little in from each corner of a plate.
    const int inset = std::max(2, plate / 8);
    // Folding each coordinate to the distance from its nearer side lets one test serve the four
    // corners. With a plate of 32 the inset is 4, so the centres lie at 4 and 27.
    const int rx = std::min(cell.Left, plate - 1 - cell.Left);
    const int ry = std::min(cell.Top, high - 1 - cell.Top);
    const float dx = static_cast<float>(rx - inset), dy = static_cast<float>(ry - inset);
    const float rivet = dx * dx + dy * dy;
    // Offsets of -1 to 1 each way pass, since 1 + 1 = 2, which makes a rivet of 3 x 3 pixels. Its
    // brightness falls slightly with the distance from the plate's top left.
    if (rivet <= 2.0f)
        return {2,
                0.85f - 0.2f * (static_cast<float>(cell.Left + cell.Top) / static_cast<float>(plate + high))};
    // Light left and top edges with dark right and bottom ones make the plate look raised.
    if (cell.Edge == 0)
        return {1, cell.Left == 0 || cell.Top == 0 ? 0.7f : 0.15f};
    const float brushed = Noise(a_P.U(), a_P.V(), 4, a_P.Height, a_Seed);
    const float rust = Fractal(a_P.U(), a_P.V(), 4, 3, a_Seed + 31);
    // Stretches the range 0.8 to 1 over 0.3 to 0.9, before the brushing is added: a rust of 0.9
    // gives 0.6.
    if (rust > 0.8f)
        return {3, 0.3f + 0.6f * (rust - 0.8f) / 0.2f + 0.1f * brushed};
    const float tone = Hash(cell.Column, cell.Row, a_Seed + 37);
    return {0, 0.35f + 0.25f * brushed + 0.2f * tone + 0.15f * rust};
}

// Blades come from lattice cells 2 pixels wide and 8 high. A height below 8 would give zero cells
// and a division by zero in Wrap; IsSize rules that out.
Shade Grass(const Point& a_P, uint32_t a_Seed)
{
    const float ground = Fractal(a_P.U(), a_P.V(), 4, 3, a_Seed);
    // Blades: short upright streaks of a finer lattice.
    const float blade = Noise(a_P.U(), a_P.V(), a_P.Width / 2, a_P.Height / 8, a_Seed + 41);
    const float tip = Hash(a_P.X, a_P.Y, a_Seed + 43);
    // Earth shows where both the ground and the blade noise are low. It is tested before the tips,
    // so bright specks fall on grass only.
    if (ground < 0.3f && blade < 0.5f)
        return {1, 0.3f + ground + 0.2f * tip};
    // Passes for about 1.5 pixels in 100.
    if (tip > 0.985f)
        return {2, 0.5f + 0.5f * blade};
    return {0, 0.15f + 0.55f * blade + 0.3f * ground};
}

Shade Water(const Point& a_P, uint32_t a_Seed)
{
    const float drift = Fractal(a_P.U(), a_P.V(), 2, 3, a_Seed);
    // Both waves complete whole cycles across and down the picture (2 and 1 here, 1 and 5 for the
    // ripple), so they join at the edges; other than whole factors would leave a seam. The drift,
    // which repeats too, bends them.
    const float swell = std::sin(TWO_PI * (2.0f * a_P.U() + 1.0f * a_P.V() + drift));
    const float ripple = std::sin(TWO_PI * (5.0f * a_P.V() - 1.0f * a_P.U() + 1.5f * drift));
    // The terms span 0 to 0.9, so the glint threshold of 0.82 is met only near joint crests of
    // both waves.
    const float value = 0.45f + 0.2f * swell + 0.15f * ripple + 0.2f * (drift - 0.5f);
    if (value > 0.82f && Hash(a_P.X, a_P.Y, a_Seed) > 0.4f)
        return {2, value};
    return {0, value};
}

Shade Ooze(const Point& a_P, uint32_t a_Seed)
{
    const float slime = Fractal(a_P.U(), a_P.V(), 4, 3, a_Seed);
    // Bubbles: one in each cell of a 4 x 4 grid, at a place of its own.
    constexpr int CELLS = 4;
    const int cw = std::max(1, a_P.Width / CELLS), ch = std::max(1, a_P.Height / CELLS);
    float nearest = 1e9f, radius = 0;
    // Neighbouring cells are searched as well, because a centre may lie 0.2 of a cell from the
    // border while the radius reaches 0.35 of the width.
    for (int j = -1; j <= 1; ++j)
        for (int i = -1; i <= 1; ++i)
        {
            const int column = a_P.X / cw + i, row = a_P.Y / ch + j;
            // The position uses the unwrapped cell and the hashes the wrapped one: column -1
            // borrows the numbers of column 3, so a bubble cut by the right edge continues at the
            // left.
            const int wc = Wrap(column, CELLS), wr = Wrap(row, CELLS);
            const float cx = (static_cast<float>(column) + 0.2f + 0.6f * Hash(wc, wr, a_Seed + 47)) * cw;
            const float cy = (static_cast<float>(row) + 0.2f + 0.6f * Hash(wc, wr, a_Seed + 53)) * ch;
            const float d =
                std::hypot(static_cast<float>(a_P.X) + 0.5f - cx, static_cast<float>(a_P.Y) + 0.5f - cy);
            // The radius belongs to the nearest centre, so where bubbles meet, the closer centre
            // decides.
            if (d < nearest)
                nearest = d, radius = (0.15f + 0.2f * Hash(wc, wr, a_Seed + 59)) * static_cast<float>(cw);
        }
    // Brightness grows from 0.4 at the centre towards 1 at the rim.
    if (nearest < radius)
        return {2, 0.4f + 0.6f * nearest / radius};
    return {0, 0.2f + 0.6f * slime};
}

// Rows of a band a_Rows high whose middle lies at a_Middle: the row's place in it from
// -1 (top) to 1 (bottom), or none outside it.
std::optional<float> InBand(int a_Y, int a_Middle, int a_Rows)
{
    // A middle of 16 and 6 rows cover rows 13 to 18; row 13 gives -1, row 16 gives 0.2 and row 18
    // gives 1.
    const int from = a_Middle - a_Rows / 2;
    if (a_Y < from || a_Y >= from + a_Rows)
        return std::nullopt;
    // A band of one row would divide by zero, so it reports its middle.
    return a_Rows > 1 ? 2.0f * static_cast<float>(a_Y - from) / static_cast<float>(a_Rows - 1) - 1.0f : 0.0f;
}

Shade Door(const Point& a_P, uint32_t a_Seed)
{
    const int board = std::max(4, a_P.Width / 4);
    const int column = a_P.X / board;
    const int left = a_P.X - column * board;
    // Two iron bands, a quarter in from the top and the bottom, a stud on each board.
    const int bandRows = std::max(3, a_P.Height / 10);
    // Bands are handled before the gaps between boards, so the iron runs across them unbroken.
    for (const int middle : {a_P.Height / 4, a_P.Height - a_P.Height / 4})
        if (const std::optional<float> across = InBand(a_P.Y, middle, bandRows))
        {
            // Boards have an even width, so dx falls on halves while dy is whole; the test below
            // then passes for a stud 2 pixels wide and 3 high, lighter at its upper left.
            const float dx = static_cast<float>(left) + 0.5f - 0.5f * static_cast<float>(board);
            const float dy = static_cast<float>(a_P.Y - middle);
            if (dx * dx + dy * dy <= 2.0f)
                return {3, 0.9f - 0.15f * (dx + dy)};
            const float brushed = Noise(a_P.U(), a_P.V(), a_P.Width, 2, a_Seed + 61);
            return {2, 0.45f - 0.25f * *across + 0.2f * brushed};
        }
    if (left == 0)
        return {1, 0.15f + 0.2f * Hash(a_P.X, a_P.Y, a_Seed)};
    // Grain runs along the boards, upright.
    const float streak = Noise(a_P.U(), a_P.V(), a_P.Width, 4, a_Seed + 67);
    const float wobble = Fractal(a_P.U(), a_P.V(), 4, 2, a_Seed + 71);
    const float tone = Hash(column, 0, a_Seed + 73);
    // Column 0 is the gap, so the lit side of the board is column 1 and the shaded one its last
    // column.
    const float bevel = left == 1 ? 0.1f : left == board - 1 ? -0.1f : 0.0f;
    return {0, 0.2f + 0.35f * streak + 0.2f * wobble + 0.15f * tone + bevel};
}

Shade TreadPlate(const Point& a_P, uint32_t a_Seed)
{
    const int plate = std::max(8, a_P.Width / 2);
    const Cell edge = CellOf(a_P, plate, std::max(8, a_P.Height / 2), 0);
    if (edge.Edge == 0)
        return {1, edge.Left == 0 || edge.Top == 0 ? 0.6f : 0.1f};
    // One raised bar along a diagonal of each small cell, the diagonals alternating.
    const int cell = std::max(4, a_P.Width / 8);
    const int cx = a_P.X % cell, cy = a_P.Y % cell;
    const bool rising = (a_P.X / cell + a_P.Y / cell) % 2 != 0;
    // Distance from the cell's diagonal and position along it, 0 at the middle. In a rising cell
    // of 8, pixel (3, 4) has across 0 and along -1, so it lies on the bar.
    const int across = rising ? cx + cy - (cell - 1) : cx - cy;
    const int along = rising ? cx - cy : cx + cy - (cell - 1);
    const float brushed = Noise(a_P.U(), a_P.V(), 4, a_P.Height, a_Seed);
    // The bar is three pixels across: lit at -1, plain at 0, and a shadow from the joint ramp at
    // 1. Limiting the length keeps it clear of the cell's corners, so bars of neighbouring cells
    // do not touch.
    if (std::abs(across) <= 1 && 2 * std::abs(along) < cell)
        return across < 0 ? Shade{2, 0.85f + 0.1f * brushed} : across == 0 ? Shade{2, 0.6f} : Shade{1, 0.2f};
    const float wear = Fractal(a_P.U(), a_P.V(), 4, 3, a_Seed + 79);
    return {0, 0.3f + 0.25f * brushed + 0.25f * wear};
}

Shade Vault(const Point& a_P, uint32_t a_Seed)
{
    const float brushed = Noise(a_P.U(), a_P.V(), 4, a_P.Height, a_Seed);
    const int rim = std::max(2, a_P.Width / 10);
    const int edge =
        std::min(std::min(a_P.X, a_P.Width - 1 - a_P.X), std::min(a_P.Y, a_P.Height - 1 - a_P.Y));
    const float dx = static_cast<float>(a_P.X) + 0.5f - 0.5f * static_cast<float>(a_P.Width);
    const float dy = static_cast<float>(a_P.Y) + 0.5f - 0.5f * static_cast<float>(a_P.Height);
    // Rivets along the middle of the frame, four to a side.
    const int pitch = std::max(2, a_P.Width / 4);
    // Signed distance to the nearest multiple of the pitch: with 16, X = 15 gives 23 wrapped to 7,
    // less 8, so -1, and X = 16 gives 0.
    const float rx = static_cast<float>(Wrap(a_P.X + pitch / 2, pitch)) - 0.5f * static_cast<float>(pitch);
    const float ry = static_cast<float>(Wrap(a_P.Y + pitch / 2, pitch)) - 0.5f * static_cast<float>(pitch);
    const float onFrame = static_cast<float>(edge) - 0.5f * static_cast<float>(rim - 1);
    // Parts are tested from front to back, and the first match wins: rivets before the frame, then
    // keyhole, lock, its dark ring, straps and the plain door. Reordering them would hide the
    // smaller parts. The smaller of rx and ry is used because a side of the frame runs along one
    // axis only.
    if (edge < rim && std::min(rx * rx, ry * ry) + onFrame * onFrame <= 1.0f)
        return {2, 0.95f};
    if (edge < rim)
        return {0, edge == 0 ? 0.15f : 0.6f + 0.2f * brushed};
    const float lock = 0.2f * static_cast<float>(a_P.Width);
    const float r = std::hypot(dx, dy);
    // The centre lies between pixels, so dx is a half and this slot is two pixels wide.
    if (std::abs(dx) < 1.0f && dy > -0.4f * lock && dy < 0.5f * lock)
        return {1, 0.05f};
    if (r < lock)
        return {3, 0.4f + 0.5f * (1.0f - r / lock) + 0.1f * brushed};
    if (r < lock + 1.5f)
        return {1, 0.2f};
    const float strap = 0.06f * static_cast<float>(a_P.Width);
    if (std::abs(dx) <= strap || std::abs(dy) <= strap)
        return {0, 0.5f + 0.2f * brushed};
    const float rust = Fractal(a_P.U(), a_P.V(), 4, 3, a_Seed + 83);
    return {0, 0.2f + 0.2f * brushed + 0.15f * rust};
}

// Flagstones leaves the switch for the final return, which also catches a value outside the
// enumeration.
Shade ShadeOf(Kind a_Kind, const Point& a_P, uint32_t a_Seed)
{
    switch (a_Kind)
    {
    case Kind::Brick:
        return Brick(a_P, a_Seed);
    case Kind::Plaster:
        return Plaster(a_P, a_Seed);
    case Kind::Planks:
        return Planks(a_P, a_Seed);
    case Kind::Metal:
        return Metal(a_P, a_Seed);
    case Kind::Grass:
        return Grass(a_P, a_Seed);
    case Kind::Water:
        return Water(a_P, a_Seed);
    case Kind::Ooze:
        return Ooze(a_P, a_Seed);
    case Kind::Ashlar:
        return Ashlar(a_P, a_Seed);
    case Kind::Door:
        return Door(a_P, a_Seed);
    case Kind::TreadPlate:
        return TreadPlate(a_P, a_Seed);
    case Kind::Vault:
        return Vault(a_P, a_Seed);
    case Kind::Flagstones:
        break;
    }
    return Flagstones(a_P, a_Seed);
}

// Powers of two let the painters' halves, quarters and eighths divide the picture evenly. The
// range check comes first, so a negative size is refused before the cast.
bool IsSize(int a_Size)
{
    return a_Size >= 8 && a_Size <= 256 && std::has_single_bit(static_cast<unsigned>(a_Size));
}

uint8_t Lerp(uint8_t a_From, uint8_t a_To, float a_T)
{
    return static_cast<uint8_t>(std::lround(a_From + (a_To - a_From) * a_T));
}
} // namespace

std::array<Rgb, 256> PaletteOf(const std::array<Ramp, RAMP_COUNT>& a_Ramps)
{
    std::array<Rgb, 256> palette = {};
    for (int ramp = 0; ramp < RAMP_COUNT; ++ramp)
        for (int shade = 0; shade < RAMP_SHADES; ++shade)
        {
            const Ramp& r = a_Ramps[static_cast<size_t>(ramp)];
            // Dividing by 63 rather than 64 makes the last shade exactly the light colour.
            const float t = static_cast<float>(shade) / (RAMP_SHADES - 1);
            palette[static_cast<size_t>(ramp * RAMP_SHADES + shade)] = {Lerp(r.Dark.Red, r.Light.Red, t),
                                                                        Lerp(r.Dark.Green, r.Light.Green, t),
                                                                        Lerp(r.Dark.Blue, r.Light.Blue, t)};
        }
    return palette;
}

Picture Make(const Look& a_Look, int a_Width, int a_Height)
{
    Picture picture;
    // A refused size returns a picture with zero width, zero height and no pixels, which callers
    // can test for.
    if (!IsSize(a_Width) || !IsSize(a_Height))
        return picture;
    picture.Width = a_Width;
    picture.Height = a_Height;
    picture.Palette = PaletteOf(a_Look.Ramps);
    picture.Pixels.reserve(static_cast<size_t>(a_Width) * static_cast<size_t>(a_Height));
    for (int y = 0; y < a_Height; ++y)
        for (int x = 0; x < a_Width; ++x)
        {
            const Shade shade = ShadeOf(a_Look.Material, {x, y, a_Width, a_Height}, a_Look.Seed);
            // A value of 0.5 gives 31.5, rounded to level 32; on ramp 2 that is index 2 * 64 + 32
            // = 160.
            const int level =
                static_cast<int>(std::lround(std::clamp(shade.Value, 0.0f, 1.0f) * (RAMP_SHADES - 1)));
            const int index = std::clamp(shade.Ramp, 0, RAMP_COUNT - 1) * RAMP_SHADES + level;
            // Only the lightest shade of ramp 3 would reach 255; it is drawn one shade darker to
            // keep that index free.
            picture.Pixels.push_back(static_cast<uint8_t>(std::min(index, 254)));
        }
    return picture;
}

// Three bytes per pixel without row padding. An index is one byte, so it cannot run past the 256
// colours.
std::vector<uint8_t> BgrPixels(const Picture& a_Picture)
{
    std::vector<uint8_t> bytes;
    bytes.reserve(a_Picture.Pixels.size() * 3);
    for (uint8_t index : a_Picture.Pixels)
    {
        const Rgb& colour = a_Picture.Palette[index];
        bytes.insert(bytes.end(), {colour.Blue, colour.Green, colour.Red});
    }
    return bytes;
}
} // namespace materials
