// The octree quantiser: every pixel walks eight levels of a YUV octree; the tree is
// pruned by error and reduced to at most 256 leaves, whose colours make the palette.
#include "Bitmap/kyBitmapError.h"
#include "Bitmap/kyPalette.h"
#include "Bitmap/kyPaletteCreate.h"
#include "Bitmap/kyYUV.h"
#include "Engine/kyMemPool.h"
#include "Engine/kyPixelFormat.h"

#include <cstddef>
#include <cstdint>

// Builds a 256-entry RGB palette from a bitmap. createPalGood, the default target of this
// replaceable function pointer, empties a shared node pool, lets a Quantiser insert the pixels and
// converts the chosen YUV colours to RGB. MakePalette averages colours, measures errors and
// prunes, in that order because each pass reads the previous one's results; the number of leaves
// then decides how the entries are picked. kyPalCreate_Start must have succeeded first. Nodes
// belong to the pool and die at its next reset, so calls must not overlap.
kyPalette_CreateFunctionType kyPalette_CreateFunction = createPalGood;

namespace
{
constexpr int MODULE_PaletteSize = 256;
// Bucket i holds nodes whose error is exactly i, except the last, which takes everything from 1023
// up.
constexpr int MODULE_ErrorBuckets = 1024;
constexpr int MODULE_NodesPerBlock = 963;

// Previous and Next serve two lists in turn: the leaf list that Prune builds, then the error
// buckets of ReduceByError. A node is never in both.
struct QuantNode
{
    QuantNode* Children[8];
    QuantNode* Parent;
    QuantNode* Previous;
    QuantNode* Next;
    // Pixels that passed through this node, which equals the sum over its children before pruning.
    int64_t Count;
    // The squared distance to the parent's colour times Count, plus the errors of the whole
    // subtree.
    int64_t Error;
    int32_t Colour[3];
    int32_t ChildCount;
};

kyMemPoolShare MODULE_QuantPool = {};

int64_t Distance2(const int32_t* a_A, const int32_t* a_B)
{
    int64_t sum = 0;
    for (int c = 0; c < 3; ++c)
    {
        const int64_t d = a_A[c] - a_B[c];
        sum += d * d;
    }
    return sum;
}

// The two 24-bit layouts are read byte by byte; others go through the format's own reader. A
// format without Decompose yields black.
void ReadRGB(int a_Format, const kyPixelFormatInfo& a_Info, const uint8_t* a_Pixel, int* a_RGB)
{
    if (a_Format == KY_PIXELFORMAT_24BIT_RGB)
    {
        a_RGB[0] = a_Pixel[0], a_RGB[1] = a_Pixel[1], a_RGB[2] = a_Pixel[2];
        return;
    }
    if (a_Format == KY_PIXELFORMAT_24BIT_BGR)
    {
        a_RGB[0] = a_Pixel[2], a_RGB[1] = a_Pixel[1], a_RGB[2] = a_Pixel[0];
        return;
    }
    int alpha = 0;
    const uint32_t value = a_Info.ReadPixel(&a_Pixel);
    if (a_Info.Decompose)
        a_Info.Decompose(value, &a_RGB[0], &a_RGB[1], &a_RGB[2], &alpha);
    else
        a_RGB[0] = a_RGB[1] = a_RGB[2] = 0;
}

class Quantiser
{
public:
    bool Insert(const kyBitmap_Info& a_Info, const uint8_t* a_Pixels);
    void MakePalette(uint8_t* a_YUV);

private:
    QuantNode* NewNode(QuantNode* a_Parent);
    static void AverageColours(QuantNode* a_Node);
    static void MeasureErrors(QuantNode* a_Node, const QuantNode* a_Parent);
    void Prune(QuantNode* a_Node);
    void AppendLeaf(QuantNode* a_Node);
    void FillByThresholds(uint8_t* a_YUV) const;
    void ReduceByError(uint8_t* a_YUV);
    void Bucket(QuantNode* a_Node);
    void Unlink(QuantNode* a_Node, int a_Bucket);

    QuantNode* m_Root = nullptr;
    QuantNode* m_FirstLeaf = nullptr;
    QuantNode* m_LastLeaf = nullptr;
    int m_LeafCount = 0;
    QuantNode* m_Buckets[MODULE_ErrorBuckets] = {};
};

// Only Parent is set here. Insert reads Children and increments Count straight away, so the pool
// has to hand out cleared memory.
QuantNode* Quantiser::NewNode(QuantNode* a_Parent)
{
    auto* node = static_cast<QuantNode*>(kyMemPool_Alloc(MODULE_QuantPool.Pool));
    if (node)
        node->Parent = a_Parent;
    return node;
}

// Fails on a format without a pixel reader or when the pool runs dry. A partly built tree is left
// behind in that case, and createPalGood discards it by resetting the pool.
bool Quantiser::Insert(const kyBitmap_Info& a_Info, const uint8_t* a_Pixels)
{
    const kyPixelFormatInfo* format = kyPixelFormat_GetInfo(a_Info.Format);
    if (!format || format->BytesPerPixel == 0 || !format->ReadPixel)
        return false;
    m_Root = NewNode(nullptr);
    if (!m_Root)
        return false;
    // Stride counts pixels, not bytes, hence the multiplication.
    const size_t rowBytes = static_cast<size_t>(a_Info.Stride) * format->BytesPerPixel;
    for (int y = 0; y < a_Info.Height; ++y)
    {
        const uint8_t* pixel = a_Pixels + y * rowBytes;
        for (int x = 0; x < a_Info.Width; ++x, pixel += format->BytesPerPixel)
        {
            int rgb[3];
            ReadRGB(a_Info.Format, *format, pixel, rgb);
            int yuv[3];
            kyYUV_FromRGB(rgb[0], rgb[1], rgb[2], &yuv[0], &yuv[1], &yuv[2]);
            QuantNode* node = m_Root;
            ++node->Count;
            for (int k = 7; k >= 0; --k)
            {
                // One bit of each channel, from the highest down, picks the child: Y adds 4, U
                // adds 2, V adds 1. For Y, U, V of 128, 127, 127 the first step takes child 4 and
                // the second child 3.
                const int child =
                    (((yuv[0] >> k) & 1) << 2) | (((yuv[1] >> k) & 1) << 1) | ((yuv[2] >> k) & 1);
                if (!node->Children[child])
                {
                    node->Children[child] = NewNode(node);
                    if (!node->Children[child])
                        return false;
                    ++node->ChildCount;
                }
                node = node->Children[child];
                ++node->Count;
            }
            // Eight levels use up all eight bits of each channel, so every pixel reaching this
            // leaf has the same colour and rewriting it changes nothing.
            for (int c = 0; c < 3; ++c)
                node->Colour[c] = yuv[c];
        }
    }
    return true;
}

void Quantiser::AverageColours(QuantNode* a_Node)
{
    // Leaves already hold their colour. This also keeps an empty picture's root, whose Count is 0,
    // away from the division below.
    if (a_Node->ChildCount == 0)
        return;
    int64_t sum[3] = {};
    for (QuantNode* child : a_Node->Children)
    {
        if (!child)
            continue;
        // The child's average has to exist before it is weighted by its pixel count.
        AverageColours(child);
        for (int c = 0; c < 3; ++c)
            sum[c] += child->Count * child->Colour[c];
    }
    for (int c = 0; c < 3; ++c)
        a_Node->Colour[c] = static_cast<int32_t>(sum[c] / a_Node->Count);
}

void Quantiser::MeasureErrors(QuantNode* a_Node, const QuantNode* a_Parent)
{
    // MakePalette passes the root as its own parent, which makes the root's own distance 0.
    a_Node->Error = a_Node->Count * Distance2(a_Node->Colour, a_Parent->Colour);
    for (QuantNode* child : a_Node->Children)
    {
        if (!child)
            continue;
        MeasureErrors(child, a_Node);
        a_Node->Error += child->Error;
    }
}

void Quantiser::AppendLeaf(QuantNode* a_Node)
{
    a_Node->Previous = m_LastLeaf;
    a_Node->Next = nullptr;
    if (m_LastLeaf)
        m_LastLeaf->Next = a_Node;
    else
        m_FirstLeaf = a_Node;
    m_LastLeaf = a_Node;
    ++m_LeafCount;
}

void Quantiser::Prune(QuantNode* a_Node)
{
    for (QuantNode*& child : a_Node->Children)
    {
        if (!child)
            continue;
        // A subtree seen by one pixel, or with a total error below 2, is cut whole; its pixels
        // still count in a_Node's average. In a one-colour picture every error is 0, so the root
        // loses its only child and becomes the single leaf.
        if (child->Count < 2 || child->Error < 2)
        {
            child = nullptr;
            --a_Node->ChildCount;
            continue;
        }
        Prune(child);
        if (child->ChildCount == 1)
        {
            QuantNode* grandchild = nullptr;
            for (QuantNode* candidate : child->Children)
                grandchild = candidate ? candidate : grandchild;
            // A node with one child left is bypassed. The grandchild inherits its error, which
            // covers the whole subtree, and must point to a_Node because ReduceByError counts
            // ChildCount down through Parent.
            grandchild->Error = child->Error;
            grandchild->Parent = a_Node;
            child = grandchild;
        }
    }
    // Reached after the children are handled, so a node whose children were all cut becomes a leaf
    // with its averaged colour.
    if (a_Node->ChildCount == 0)
        AppendLeaf(a_Node);
}

void Quantiser::FillByThresholds(uint8_t* a_YUV) const
{
    int placed = 0;
    int32_t colours[MODULE_PaletteSize][3];
    // The threshold is a squared distance: 256 asks for colours 16 apart, and each pass halves it.
    // At 1 only exact duplicates are refused; at 0 leaves repeat, so the loop fills all 256
    // entries even from one leaf.
    for (int threshold = MODULE_PaletteSize; placed < MODULE_PaletteSize; threshold /= 2)
    {
        for (const QuantNode* leaf = m_FirstLeaf; leaf && placed < MODULE_PaletteSize; leaf = leaf->Next)
        {
            bool far = true;
            for (int i = 0; i < placed && far; ++i)
                far = Distance2(leaf->Colour, colours[i]) >= threshold;
            if (!far)
                continue;
            for (int c = 0; c < 3; ++c)
                colours[placed][c] = leaf->Colour[c];
            ++placed;
        }
    }
    for (int i = 0; i < MODULE_PaletteSize; ++i)
        for (int c = 0; c < 3; ++c)
            a_YUV[i * 3 + c] = static_cast<uint8_t>(colours[i][c]);
}

// Errors below the last bucket go to the head of their bucket; larger ones into the
// last bucket behind the first node whose error is not below theirs.
void Quantiser::Bucket(QuantNode* a_Node)
{
    if (a_Node->Error < MODULE_ErrorBuckets || !m_Buckets[MODULE_ErrorBuckets - 1])
    {
        // The error is narrowed to int only when it is below 1024, so a large 64-bit error never
        // gets truncated into a wrong index.
        const int bucket =
            a_Node->Error < MODULE_ErrorBuckets ? static_cast<int>(a_Node->Error) : MODULE_ErrorBuckets - 1;
        a_Node->Previous = nullptr;
        a_Node->Next = m_Buckets[bucket];
        if (a_Node->Next)
            a_Node->Next->Previous = a_Node;
        m_Buckets[bucket] = a_Node;
        return;
    }
    QuantNode* after = m_Buckets[MODULE_ErrorBuckets - 1];
    while (after->Error < a_Node->Error && after->Next)
        after = after->Next;
    a_Node->Previous = after;
    a_Node->Next = after->Next;
    if (after->Next)
        after->Next->Previous = a_Node;
    after->Next = a_Node;
}

// a_Bucket must be the list holding the node, since removing its head has to move that bucket's
// pointer.
void Quantiser::Unlink(QuantNode* a_Node, int a_Bucket)
{
    if (a_Node->Previous)
        a_Node->Previous->Next = a_Node->Next;
    else
        m_Buckets[a_Bucket] = a_Node->Next;
    if (a_Node->Next)
        a_Node->Next->Previous = a_Node->Previous;
}

void Quantiser::ReduceByError(uint8_t* a_YUV)
{
    QuantNode* leaf = m_FirstLeaf;
    while (leaf)
    {
        // Bucket overwrites Next, so the successor is saved first.
        QuantNode* next = leaf->Next;
        Bucket(leaf);
        leaf = next;
    }
    int leaves = m_LeafCount;
    for (int bucket = 0; leaves > MODULE_PaletteSize;)
    {
        // The scan never needs to go back: a parent's error includes those of its children, so a
        // parent added below cannot land in a lower bucket.
        while (bucket < MODULE_ErrorBuckets && !m_Buckets[bucket])
            ++bucket;
        if (bucket == MODULE_ErrorBuckets)
            break;
        QuantNode* node = m_Buckets[bucket];
        Unlink(node, bucket);
        QuantNode* parent = node->Parent;
        // A parent that loses its last child becomes a leaf itself and replaces the removed one,
        // leaving the total unchanged. Otherwise there is one leaf fewer, so 300 leaves need 44
        // such removals.
        if (parent && --parent->ChildCount == 0)
            Bucket(parent);
        else
            --leaves;
    }
    int placed = 0;
    // The largest errors are written first. Each list is walked from its tail through Previous.
    for (int bucket = MODULE_ErrorBuckets - 1; bucket >= 0 && placed < MODULE_PaletteSize; --bucket)
    {
        QuantNode* last = m_Buckets[bucket];
        while (last && last->Next)
            last = last->Next;
        for (QuantNode* node = last; node && placed < MODULE_PaletteSize; node = node->Previous, ++placed)
            for (int c = 0; c < 3; ++c)
                a_YUV[placed * 3 + c] = static_cast<uint8_t>(node->Colour[c]);
    }
}

void Quantiser::MakePalette(uint8_t* a_YUV)
{
    AverageColours(m_Root);
    MeasureErrors(m_Root, m_Root);
    Prune(m_Root);
    if (m_LeafCount < MODULE_PaletteSize)
        FillByThresholds(a_YUV);
    else
        ReduceByError(a_YUV);
}
} // namespace

bool kyPalCreate_Start()
{
    if (kyMemPoolShare_Join(&MODULE_QuantPool, sizeof(QuantNode), MODULE_NodesPerBlock))
        return true;
    KY_BITMAP_ERROR(KY_SOURCE_PALCREATE, "kyPalCreate_Start: out of memory");
    return false;
}

void kyPalCreate_Stop()
{
    kyMemPoolShare_Leave(&MODULE_QuantPool);
}

kyPalette* createPalGood(const kyBitmap_Info* a_Info, const void* a_Pixels)
{
    // A missing pool and null arguments share this failure path.
    if (!MODULE_QuantPool.Pool || !a_Info || !a_Pixels)
    {
        KY_BITMAP_ERROR(KY_SOURCE_PALCREATE, "createPalGood: quantiser not started");
        return nullptr;
    }
    kyMemPool_Reset(MODULE_QuantPool.Pool);
    Quantiser quantiser;
    if (!quantiser.Insert(*a_Info, static_cast<const uint8_t*>(a_Pixels)))
    {
        kyMemPool_Reset(MODULE_QuantPool.Pool);
        KY_BITMAP_ERROR(KY_SOURCE_PALCREATE, "createPalGood: cannot read the pixels");
        return nullptr;
    }
    uint8_t colours[MODULE_PaletteSize * 3] = {};
    quantiser.MakePalette(colours);
    // The colours now sit in the local array, so the nodes can go; the quantiser's pointers are
    // dead from here on.
    kyMemPool_Reset(MODULE_QuantPool.Pool);
    kyYUV_ToRGB(colours, colours, MODULE_PaletteSize);
    kyPalette* palette = kyPalette_Create(KY_PIXELFORMAT_24BIT_RGB, MODULE_PaletteSize);
    if (palette && !kyPalette_SetData(palette, colours, KY_PIXELFORMAT_24BIT_RGB, MODULE_PaletteSize))
        kyPalette_Destroy(&palette);
    return palette;
}
