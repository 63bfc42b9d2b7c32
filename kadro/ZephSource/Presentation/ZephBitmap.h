#pragma once
// A named, counted bitmap over one engine bitmap that it owns. Only the bitmap manager
// makes them. A bitmap knows where it is in use: the sub levels whose world holds it
// (plain back-pointers, kept by the sub levels themselves, which hold the counted
// references) and whether the engine wrapper has added it for screen drawing; it may be
// destroyed only when neither holds it. It also does the few pixel operations the game
// performs itself.

#include "WexRC.h"
#include "WexSortedList.h"

#include "Bitmap/kyBitmapTypes.h"

#include <string>

class CZephBitmapFileName;
class CZephSubLevel;
class CZephTextureAnimationBackup;

class CZephBitmap : public CWexRC
{
public:
    using BitmapPointer = CWexRCPointer<CZephBitmap>;
    using SubLevelList = CWexSortedList<CZephSubLevel*, std::string>;

    // Takes over one reference of the engine bitmap, which must not be null.
    CZephBitmap(const std::string& a_Name, kyBitmap* a_Bitmap);
    // Asserts that neither the engine nor a sub level holds the bitmap any more.
    ~CZephBitmap() override;
    CZephBitmap(const CZephBitmap&) = delete;
    CZephBitmap& operator=(const CZephBitmap&) = delete;

    // An empty bitmap of the description's size, mip count and format, with an alpha
    // channel of the same description when asked; null after an error report.
    static BitmapPointer Create(const std::string& a_Name, kyBitmap_Info a_Info, bool a_WithAlpha);
    // A file of the game's bitmaps folder by its bare name; null after an error report
    // when the name is not bare or the file is missing or unreadable.
    static BitmapPointer CreateFromFile(const std::string& a_Name);
    // The file of a declared file name through its own folder, recorded as used; null
    // after an error report.
    static BitmapPointer CreateFromFile(const CZephBitmapFileName& a_FileName);

    const std::string& GetName() const { return m_Name; }
    kyBitmap* GetKyrrexBitmap() const;
    int GetWidth() const { return m_Info.Width; }
    int GetHeight() const { return m_Info.Height; }
    // Reads the engine bitmap's description again.
    void RefreshInfo();

    bool GetIsAddedToEngine() const { return m_IsAddedToEngine; }
    void SetIsAddedToEngine(bool a_IsAdded) { m_IsAddedToEngine = a_IsAdded; }
    // The sub levels whose world holds the bitmap, sorted by name with regard to case.
    // Changed only by CZephSubLevel::AddBitmap and RemoveBitmap.
    SubLevelList& GetSubLevels() { return m_SubLevels; }
    bool GetIsAddedToWorld() const { return m_SubLevels.Count() > 0; }

    // Attaches the alpha bitmap's engine bitmap as this one's alpha channel (again even
    // when it is the alpha already); a null alpha clears the channel.
    void SetAlphaBitmap(BitmapPointer a_Alpha);
    // The alpha twin from the bitmap manager, unless it is the alpha already.
    void SetAlphaBitmapByName(const CZephBitmapFileName& a_AlphaFileName);
    void ClearAlphaBitmap();
    const BitmapPointer& GetAlphaBitmap() const { return m_AlphaBitmap; }

    // Whether the engine took the key; a refusal is logged.
    bool SetColorKey(bool a_HasColorKey, int a_ColorKey, bool a_OnlyIfPresent);

    // Fills the bitmap with a colour (0 to 255 each) and gives it a new, fully transparent
    // alpha channel, so that only what is drawn into that channel afterwards shows.
    bool Clear(float a_Red, float a_Green, float a_Blue, float a_Alpha);
    // Copies the part of this bitmap from the source position onto the texture at the
    // target position, as far as both reach; a maximum of 0 does not limit. Nothing is
    // copied when the rectangle is empty. With a backup, a copy that does not cover the
    // whole texture restores the texture from it first.
    bool CopyToTexture(kyBitmap* a_TextureBitmap, int a_TargetX, int a_TargetY, int a_SourceX, int a_SourceY,
                       int a_MaxWidth, int a_MaxHeight, CZephTextureAnimationBackup* a_Backup);

private:
    std::string m_Name;
    kyBitmap* m_KyrrexBitmap;
    SubLevelList m_SubLevels;
    bool m_IsAddedToEngine = false;
    BitmapPointer m_AlphaBitmap;
    kyBitmap_Info m_Info{};
};

// Fills level 0 of the engine bitmap with the colour (0 to 255 each) in its own format
// and rebuilds its mip levels.
bool ZephFillBitmap(kyBitmap* a_Bitmap, float a_Red, float a_Green, float a_Blue, float a_Alpha);

// The bitmap files a run uses are listed in ".\Settings\Bitmaps.ini", section "Used".
void ZephRecordBitmapUse(const std::string& a_FileName);
