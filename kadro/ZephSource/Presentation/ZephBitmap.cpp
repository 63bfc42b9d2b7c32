/*
 * Wraps an engine bitmap in a named, counted object and manages its alpha channel and colour key.
 * Create builds one from a description, and the CreateFromFile overloads load one from disk; both
 * ways end in the constructor, which takes over the engine bitmap and reads its description into
 * m_Info. Failing to make or open a bitmap is logged and gives a null pointer, while a failed step
 * on an existing bitmap mostly asserts. Width and height come from m_Info, so changes to the
 * engine bitmap have to be followed by RefreshInfo.
 */
#include "ZephBitmap.h"

#include "WexFormat.h"
#include "WexLog.h"
#include "WexReleaseStep.h"
#include "WexSetting.h"
#include "WexTrace.h"
#include "ZephBitmapMgr.h"
#include "ZephDebugSwitches.h"
#include "ZephEngine.h"
#include "ZephFileSystem.h"
#include "ZephSortedListKeys.h"
#include "ZephSubLevel.h"

#include "Bitmap/kyBitmap.h"
#include "Engine/kyPixelFormat.h"

#include <algorithm>

namespace
{
constexpr const char* MODULE_UsageFileName = ".\\Settings\\Bitmaps.ini";

bool TracesBitmaps()
{
    return GET_GLOBAL_SETTING_DebugBitmap().GetInt() != 0;
}

// The creation trace, once per switch that is on.
void TraceCreation(const char* a_Format, const std::string& a_Name)
{
    if (TracesBitmaps())
        WexTrace(a_Format, a_Name.c_str());
    if (GET_GLOBAL_SETTING_DebugLoading().GetInt() != 0)
        WexTrace(a_Format, a_Name.c_str());
}

// The bitmap of an opened file, or null after an error report.
CZephBitmap::BitmapPointer LoadOpenedFile(const std::string& a_Name, const CWexKyrrexFile& a_File)
{
    kyBitmap* bitmap = kyBitmap_CreateFromFile(a_File.GetFile());
    if (bitmap == nullptr)
    {
        WexLogError(__FILE__, __LINE__, "kyBitmap_CreateFromFile() fails");
        return CZephBitmap::BitmapPointer();
    }
    return CZephBitmap::BitmapPointer(new CZephBitmap(a_Name, bitmap));
}

// Also reports names refused before any open was tried, so this message does not prove that the
// file is missing.
void LogOpenFailure(const std::string& a_Name)
{
    WexLogError(__FILE__, __LINE__, WexFormat("ZephOpenKyrrexFile( %s ) fails", a_Name.c_str()));
}
} // namespace

void ZephRecordBitmapUse(const std::string& a_FileName)
{
    // Nothing reads the value; constructing the setting is what enters the name in the list.
    const CWexSetting used(a_FileName, "Used", 0, MODULE_UsageFileName);
}

CZephBitmap::CZephBitmap(const std::string& a_Name, kyBitmap* a_Bitmap)
    : m_Name(a_Name), m_KyrrexBitmap(a_Bitmap),
      m_SubLevels(ZephCompareRCName<CZephSubLevel>,
                  [](CZephSubLevel* const& a_SubLevel) { return a_SubLevel->GetName(); })
{
    // Checked before RefreshInfo, whose own assertion on the pointer could not say so clearly
    // which construction went wrong.
    WEXASSERT_MSG(a_Bitmap!=NULL, WexFormat("Cannot construct bitmap %s without ky_Bitmap*", a_Name.c_str()));
    RefreshInfo();
}

CZephBitmap::~CZephBitmap()
{
    WEXTRACE_SCOPE();
    WexReleaseStep("CZephBitmap::~CZephBitmap()",
                   [this]
                   {
                       WEXASSERT_MSG(! m_IsAddedToEngine, "Bitmap still exists in engine");
                       WEXASSERT_MSG(m_SubLevels.Count()==0, "Bitmap still exists in sublevel(s)");
                   });
    kyBitmap_Destroy(&m_KyrrexBitmap);
    m_AlphaBitmap = BitmapPointer();
    m_SubLevels.RemoveAll();
}

CZephBitmap::BitmapPointer CZephBitmap::Create(const std::string& a_Name, kyBitmap_Info a_Info,
                                               bool a_WithAlpha)
{
    WEXTRACE_SCOPE();
    TraceCreation("CZephBitmap::Create( %s )", a_Name);
    // The description's smallest mip level counts the levels; 0 means one.
    const int mipCount = std::max(1, static_cast<int>(a_Info.MinimumMip));
    // The bitmap starts as 16-bit 565 whatever the description says; kyBitmap_SetFormat below then
    // brings in the wanted format, colour key and palette.
    kyBitmap* bitmap =
        kyBitmap_CreateFromInfo(a_Info.Width, a_Info.Height, mipCount, KY_PIXELFORMAT_16BIT_565_RGB);
    if (bitmap == nullptr)
    {
        WexLogError(__FILE__, __LINE__, "kyBitmap_CreateFromInfo() fails");
        return BitmapPointer();
    }
    // Owned from here on, so that a failed check below does not leak the engine bitmap.
    BitmapPointer result(new CZephBitmap(a_Name, bitmap));
    WEXASSERT(kyBitmap_SetFormat( bitmap, a_Info.Format, a_Info.HasColorKey, a_Info.ColorKey, a_Info.Palette ));
    if (a_WithAlpha)
    {
        // Read back from the finished bitmap rather than taken from a_Info, so that the alpha
        // matches what the engine really made, after the format change.
        kyBitmap_Info bitmapInfo{};
        WEXASSERT(kyBitmap_GetInfo( bitmap, &bitmapInfo, 0 ));
        kyBitmap* alpha = kyBitmap_CreateFromInfoRecord(&bitmapInfo);
        WEXASSERT(alpha);
        const bool attached = kyBitmap_SetAlpha(bitmap, alpha);
        // Our own reference goes before the result is checked, so that a failed attach does not
        // leak the alpha bitmap.
        kyBitmap_Destroy(&alpha);
        WEXASSERT(attached);
    }
    // The constructor read the description while the bitmap was still in its starting format, so
    // m_Info is out of date by now.
    result->RefreshInfo();
    return result;
}

// Unlike the overload for declared file names, this one looks in the bitmaps folder only and
// leaves the usage record alone.
CZephBitmap::BitmapPointer CZephBitmap::CreateFromFile(const std::string& a_Name)
{
    WEXTRACE_SCOPE();
    TraceCreation("CZephBitmap::CreateFromFile( %s )", a_Name);
    CWexKyrrexFile file;
    if (!ZephIsBareFileName(a_Name) || !file.Open(ZEPH_BITMAPS_FOLDER.GetFullFileName(a_Name)))
    {
        LogOpenFailure(a_Name);
        return BitmapPointer();
    }
    return LoadOpenedFile(a_Name, file);
}

CZephBitmap::BitmapPointer CZephBitmap::CreateFromFile(const CZephBitmapFileName& a_FileName)
{
    WEXTRACE_SCOPE();
    const std::string name = a_FileName.GetName();
    if (TracesBitmaps())
        WexTrace("CZephBitmap::CreateFromFile( %s )", name.c_str());
    // Stands before the usage record, so that a refused name is not listed there.
    if (!ZephIsBareFileName(name))
    {
        LogOpenFailure(name);
        return BitmapPointer();
    }
    // The usage record lists every file the run asked for, also one that fails to open.
    ZephRecordBitmapUse(name);
    CWexKyrrexFile file;
    if (!CWexFileSystem::GetInstance()->OpenKyrrexFile(a_FileName, file, KYFS_READONLY))
    {
        LogOpenFailure(name);
        return BitmapPointer();
    }
    return LoadOpenedFile(name, file);
}

kyBitmap* CZephBitmap::GetKyrrexBitmap() const
{
    WEXASSERT(m_KyrrexBitmap);
    return m_KyrrexBitmap;
}

void CZephBitmap::RefreshInfo()
{
    const bool result = kyBitmap_GetInfo(GetKyrrexBitmap(), &m_Info, nullptr);
    WEXASSERT_MSG(result, WexFormat("kyBitmap_GetInfo() fails for bitmap %s", m_Name.c_str()));
}

void CZephBitmap::SetAlphaBitmap(BitmapPointer a_Alpha)
{
    if (a_Alpha.IsNull())
    {
        ClearAlphaBitmap();
        return;
    }
    // Setting the same alpha again skips the trace and the usage record but still reaches
    // kyBitmap_SetAlpha below, which renews the engine's link.
    if (!(a_Alpha == m_AlphaBitmap))
    {
        m_AlphaBitmap = a_Alpha;
        if (TracesBitmaps())
            WexTrace("CZephBitmap::SetAlphaBitmap( %s )", a_Alpha->GetName().c_str());
        ZephRecordBitmapUse(a_Alpha->GetName());
    }
    const bool result = kyBitmap_SetAlpha(GetKyrrexBitmap(), a_Alpha->GetKyrrexBitmap());
    WEXASSERT_MSG(result, "CZephBitmap::SetAlphaBitmap() fails");
}

void CZephBitmap::SetAlphaBitmapByName(const CZephBitmapFileName& a_AlphaFileName)
{
    // This comparison regards letter case, the manager's lookup does not. If only the case
    // differs, the call goes on, finds the same listed bitmap and merely attaches it again.
    if (m_AlphaBitmap.IsNotNull() && m_AlphaBitmap->GetName() == a_AlphaFileName.GetName())
        return;
    // The manager asserts that it found or loaded a bitmap, so a failed load does not arrive as
    // null and clear the channel.
    SetAlphaBitmap(CZephEngine::Instance()->GetBitmapMgr()->GetOrAddBitmapFromFileName(a_AlphaFileName));
}

void CZephBitmap::ClearAlphaBitmap()
{
    // The engine call follows even if this pointer was null already: Create with a_WithAlpha
    // attaches an alpha that m_AlphaBitmap does not know of.
    m_AlphaBitmap = BitmapPointer();
    const bool result = kyBitmap_SetAlpha(GetKyrrexBitmap(), nullptr);
    WEXASSERT_MSG(result, "CZephBitmap::ClearAlphaBitmap() fails");
}

bool CZephBitmap::SetColorKey(bool a_HasColorKey, int a_ColorKey, bool a_OnlyIfPresent)
{
    const bool result = kyBitmap_SetColorKey(GetKyrrexBitmap(), a_HasColorKey,
                                             static_cast<uint32_t>(a_ColorKey), a_OnlyIfPresent);
    // A refusal is logged and returned instead of asserted, so the caller decides whether it
    // matters.
    if (!result)
        WexLogError(__FILE__, __LINE__,
                    WexFormat("kyBitmap_SetColorKey() fails for bitmap %s", m_Name.c_str()));
    // Done after a refusal too, so that m_Info shows the engine's state either way.
    RefreshInfo();
    return result;
}
