// The communicator's portraits.
#include "ZephCommPortrait.h"

#include "WexAssert.h"
#include "WexFormat.h"
#include "ZephApplication.h"
#include "ZephBitmapMgr.h"
#include "ZephCommAlpha.h"
#include "ZephEngine.h"
#include "ZephFileSystem.h"
#include "ZephGame.h"
#include "ZephSeconds.h"
#include "ZephSubLevel.h"

#include "crt/Rand.h"


// The number is padded to four digits: name "Guard" and number 7 give "PortraitGuard0007.bmp".
std::string ZephMakePortraitFileName(const std::string& a_PortraitName, int a_Number)
{
    return WexFormat("Portrait%s%04d.bmp", a_PortraitName.c_str(), a_Number);
}

CZephBitmap::BitmapPointer ZephLoadPortraitBitmap(const std::string& a_FileName)
{
    // A name with a folder in it is reported and gives a null pointer, so the caller must be ready
    // for a portrait without a picture.
    if (!ZephIsBareFileName(a_FileName))
    {
        CZephApplication::ReportError(
            WexFormat("CZephCommunicator: Portrait bitmap '%s' is not a file of the bitmaps folder",
                      a_FileName.c_str()));
        return CZephBitmap::BitmapPointer();
    }
    return CZephEngine::Instance()->GetBitmapMgr()->GetOrAddBitmapFromFile(a_FileName);
}

CZephCommPortrait::CZephCommPortrait(const std::string& a_Name, const BitmapPointer& a_Bitmap)
    : m_Name(a_Name)
{
    // Gives the portrait its first frame at once, so the frame list is not left empty for
    // NextFrame and Draw.
    AddBitmap(a_Bitmap);
}

void CZephCommPortrait::AddBitmap(const BitmapPointer& a_Bitmap)
{
    m_Bitmaps.Add(a_Bitmap);
    RegisterLastBitmap();
}

// Does nothing when the bitmap is null or already added, so it may be called repeatedly for the
// same bitmap.
void ZephAddCommBitmapToSubLevel(const CZephBitmap::BitmapPointer& a_Bitmap)
{
    const CZephGame::SubLevelPointer& subLevel =
        CZephApplication::Instance()->GetGame()->GetCurrentSubLevel();
    // A sub level without its world yet (one still being built) has nothing to add to.
    if (subLevel.IsNull() || !subLevel->HasKyrrexWorld() || a_Bitmap.IsNull() ||
        subLevel->GetBitmapHasBeenAdded(a_Bitmap))
        return;
    // The call stands outside the assertion so that the adding does not depend on the macro
    // evaluating its argument.
    const bool result = subLevel->AddBitmap(a_Bitmap);
    WEXASSERT(result);
}

void CZephCommPortrait::RegisterLastBitmap()
{
    ZephAddCommBitmapToSubLevel(m_Bitmaps.GetLast());
}

// Changes only how the frames follow each other; the current frame and the direction are kept. A
// bad frame time is reported and then clamped, so the portrait stays usable.
void CZephCommPortrait::SetAnimation(bool a_Sequential, int a_Type, float a_FrameTime)
{
    m_Type = a_Type;
    m_FrameTime = a_FrameTime;
    if (!ZephIsSeconds(a_FrameTime))
    {
        CZephApplication::ReportError(
            WexFormat("CZephCommPortrait::SetAnimation : Invalid frame time %f for portrait %s", a_FrameTime,
                      m_Name.c_str()));
        m_FrameTime = static_cast<float>(ZephClampSeconds(a_FrameTime));
    }
    m_RandomSkip = !a_Sequential;
}

// Moves on by one frame, or at random by one or two when the animation is not sequential. Running
// off either end is settled by PastEnd, which may also change the type or the direction.
void CZephCommPortrait::NextFrame()
{
    const int nrPortraits = m_Bitmaps.Count();
    int step = 1;
    if (m_RandomSkip && crt::rand() % 2 == 0)
        step = 2;
    m_AnimIndex += m_Forward ? step : -step;
    // An overshoot is not carried over: with 4 frames in a loop, a step of 2 from frame 3 gives 5
    // and continues at frame 0, not 1.
    if (m_Forward ? m_AnimIndex >= nrPortraits : m_AnimIndex < 0)
        m_AnimIndex = PastEnd(m_Forward);
    WEXASSERT(0 <= m_AnimIndex);
    WEXASSERT(m_AnimIndex < nrPortraits);
}

int CZephCommPortrait::PastEnd(bool a_PastLast)
{
    const int first = 0;
    const int last = m_Bitmaps.Count() - 1;
    switch (m_Type)
    {
    case CPAT_LOOP:
        return a_PastLast ? first : last;
    case CPAT_ONCE:
        // The animation stays on its end frame and has no type any more. The caller must stop
        // advancing it then, since running past the end again fails the assertion for CPAT_NONE.
        m_Type = CPAT_NONE;
        return a_PastLast ? last : first;
    case CPAT_PINGPONG:
        // Turns around and returns the end frame itself, so that frame comes twice in a row: 2, 3,
        // 3, 2 with four frames and single steps.
        m_Forward = !a_PastLast;
        return a_PastLast ? last : first;
    case CPAT_NONE:
        WEXASSERT_MSG(false, "Illegal type here (CPAT_NONE)!");
        break;
    default:
        WEXASSERT_MSG(false, WexFormat("Unknown type %d!", m_Type));
        break;
    }
    // Reached only for a type that cannot be handled. The index is still outside the list, so the
    // range checks in NextFrame fail as well.
    return m_AnimIndex;
}

void CZephCommPortrait::SetAlpha(float a_Alpha)
{
    m_Alpha = ZephClampCommAlpha(a_Alpha);
}

void CZephCommPortrait::Draw(CZephEngine& a_Engine, float a_Left, float a_Right, float a_Top, float a_Bottom)
{
    WEXASSERT_MSG((m_AnimIndex>=0) && (m_AnimIndex<m_Bitmaps.Count()),
                  WexFormat("!(0 <= m_AnimIndex (%d) < m_Bitmaps.Count() (%d)", m_AnimIndex, m_Bitmaps.Count()));
    const BitmapPointer frame = m_Bitmaps[m_AnimIndex];
    // A null frame, such as one whose file name was refused, draws nothing but keeps its place in
    // the animation.
    if (frame.IsNotNull())
        a_Engine.DrawBitmap(frame, a_Left, a_Right, a_Top, a_Bottom, nullptr, m_Alpha, nullptr);
}
