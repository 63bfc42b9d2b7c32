#pragma once
// The named kinds of TWexGlyphButton2 ("WK_OK", "WK_CANCEL" ...): each gives a caption,
// a glyph of two images side by side and a hint. One shared TWexKindResource holds
// them, made on first use from the program's kinds resource and freed through the
// finalization list; the resource owns its kinds and each kind owns its glyph.

#include "vcl/Bitmap.h"
#include "vcl/Component.h"

#include <memory>
#include <string>
#include <vector>

class TWexKind : public vcl::TObject
{
public:
    std::string Caption;
    std::string WexKind;
    std::string Hint;

    const vcl::TBitmap& Glyph() const { return m_Glyph; }
    // Copies the bitmap.
    void SetGlyph(const vcl::TBitmap& a_Value) { m_Glyph.Assign(a_Value); }
    // WexKind, or the collection's default name when it is empty.
    std::string DisplayName() const;
    // Copies caption, kind, glyph and hint.
    void Assign(const TWexKind& a_Source);

private:
    vcl::TBitmap m_Glyph;
};

// The collection of kinds, in order.
class TWexKinds : public vcl::TObject
{
public:
    int Count() const { return static_cast<int>(m_Items.size()); }
    // a_Index must lie within the collection.
    TWexKind& Item(int a_Index) { return *m_Items.at(static_cast<size_t>(a_Index)); }
    const TWexKind& Item(int a_Index) const { return *m_Items.at(static_cast<size_t>(a_Index)); }
    TWexKind& Add();
    void Clear() { m_Items.clear(); }
    // Copies every kind of a_Source in place of these.
    void Assign(const TWexKinds& a_Source);

private:
    std::vector<std::unique_ptr<TWexKind>> m_Items;
};

class TWexKindResource : public vcl::TComponent
{
public:
    using vcl::TComponent::TComponent;

    TWexKinds& WexKinds() { return m_Kinds; }
    const TWexKinds& WexKinds() const { return m_Kinds; }
    void SetWexKinds(const TWexKinds& a_Value) { m_Kinds.Assign(a_Value); }
    // The first kind named a_Kind (letter case counts), -1 when none.
    int IndexOf(const std::string& a_Kind) const;
    // Reads the program's form resource named after the class ("TWEXKINDRESOURCE") into
    // the kinds; EResNotFound when the program holds no resource of that name.
    void LoadFromResource();

private:
    TWexKinds m_Kinds;
};

// The shared kinds, loaded on the first call.
TWexKindResource& GetKindResource();
// Frees the shared kinds (the finalization list calls it at the program's end).
void FreeKindResource();
