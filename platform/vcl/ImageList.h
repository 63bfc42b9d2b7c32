#pragma once
// The image list: images of one size kept by index, each with a mask of the pixels
// that are transparent. Drawing an image leaves what lies under its transparent
// pixels, or fills them with BkColor when that is a colour. The list owns its images.

#include "vcl/Bitmap.h"
#include "vcl/Component.h"

#include <vector>

namespace vcl
{
class TImageList : public TComponent
{
public:
    // A list of 16 x 16 images.
    explicit TImageList(TComponent* a_Owner);
    // A list of a_Width x a_Height images; a size below 1 counts as 1.
    TImageList(TComponent* a_Owner, int a_Width, int a_Height);

    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    int Count() const { return static_cast<int>(m_Images.size()); }
    // Clears the list when the size changes.
    void SetSize(int a_Width, int a_Height);

    // Appends the top-left Width x Height part of a_Image (null: a black image; pixels
    // beyond it black) whose pixels are transparent where a_Mask (null: none) is white.
    // The new index.
    int Add(const TBitmap* a_Image, const TBitmap* a_Mask);
    // As Add, transparent where a_Image has a_MaskColor; clDefault stands for the
    // image's bottom-left pixel.
    int AddMasked(const TBitmap& a_Image, TColor a_MaskColor);
    // Put in place of image a_Index as Add and AddMasked make them; an index outside
    // the list raises EInvalidGraphic "Invalid image list index".
    void Replace(int a_Index, const TBitmap* a_Image, const TBitmap* a_Mask);
    void ReplaceMasked(int a_Index, const TBitmap& a_Image, TColor a_MaskColor);
    // Removes one image (the later ones move down one index) or, with -1, all.
    void Delete(int a_Index);
    void Clear() { m_Images.clear(); }

    // clNone (the start): transparent pixels leave what lies under them.
    TColor BkColor() const { return m_BkColor; }
    void SetBkColor(TColor a_Value) { m_BkColor = a_Value; }
    // Draws image a_Index with its top-left corner at the point; nothing for an index
    // outside the list.
    void Draw(TCanvas& a_Canvas, int a_X, int a_Y, int a_Index) const;
    // a_Bitmap becomes an opaque copy of image a_Index (transparent pixels in BkColor,
    // black with clNone).
    void GetBitmap(int a_Index, TBitmap& a_Bitmap) const;

private:
    struct TImage
    {
        std::vector<uint32_t> Pixels; // Width * Height, top row first, as 32-bit pixels
        std::vector<bool> Transparent;
    };
    // a_Transparent tells for a pixel of a_Image inside the list's size whether it is
    // transparent.
    template <class Mask> TImage Make(const TBitmap* a_Image, Mask a_Transparent) const;
    // The image at the index; EInvalidGraphic outside the list.
    const TImage& At(int a_Index) const;
    TImage& At(int a_Index);

    int m_Width;
    int m_Height;
    TColor m_BkColor = clNone;
    std::vector<TImage> m_Images;
};
} // namespace vcl
