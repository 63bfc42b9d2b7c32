#pragma once
// The skinned-button definitions that every menu screen shares: their names, sizes,
// fonts, caption places and transparency, and the pictures they load by base name
// through the bitmap manager. The definitions belong to the owner they are made for.

#include "DataBitmap.h"
#include "GDIButtonDefinition.h"

#include <string>
#include <vector>

// Insets of the caption rectangle from the definition's edges.
struct TCaptionInsets
{
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
};

struct TButtonDefEntry
{
    const char* Name;
    const char* BaseName;
    TGDIButtonDefinition* Definition;
    bool HasInsets;
    TCaptionInsets Insets;
};

// Makes the 42 definitions, owned by a_Owner and named as the screens find them, each
// with its size, fonts, caption placement (the whole button) and transparency.
std::vector<TButtonDefEntry> CreateButtonDefinitions(vcl::TComponent* a_Owner);

// The pictures a_BaseName + "0000" (up; also the definition's size), "0002" (down),
// "0001" (hovered and focused) and "0003" (disabled). A picture not found leaves its
// state as it was; the manager traces it.
void LoadGDIBtnDefGraphics(TBitmapManager& a_Bitmaps, TGDIButtonDefinition& a_Definition,
                           const std::string& a_BaseName);
// LoadGDIBtnDefGraphics for every entry, then the caption rectangle of those with insets.
void ReadDefGraphics(TBitmapManager& a_Bitmaps, const std::vector<TButtonDefEntry>& a_Entries);
// The caption rectangle: (left, top, width - right, height - bottom).
void SetGDIBtnCaptionRect(TGDIButtonDefinition& a_Definition, const TCaptionInsets& a_Insets);
