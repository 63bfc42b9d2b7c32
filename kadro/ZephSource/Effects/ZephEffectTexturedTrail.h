#pragma once
// CZephEffectTexturedTrail: a ribbon of textured quads that follows a moving point and
// fades out behind it. It is no game object: its owner (a sprite particle, a spark path, a
// projectile) creates it, passes it its frame, render and sub-level-change calls, and
// deletes it after it has left its sub level. The trail holds its bitmap and its sub level
// counted; the segments are its own.

#include "WexObject.h"
#include "WexRC.h"

#include "Engine/kyRGBA.h"
#include "Engine/kyVec3d.h"

#include <string>
#include <vector>

class CZephBitmap;
class CZephSubLevel;

class CZephEffectTexturedTrail : public CWexObject
{
public:
    using SubLevelPointer = CWexRCPointer<CZephSubLevel>;
    using BitmapPointer = CWexRCPointer<CZephBitmap>;

    struct SSegment
    {
        kyVec3d m_Position;
        int m_Time;
    };

    // No segments, white, opaque, 0.64 to each side, fading over 300 ms, no segment rule.
    explicit CZephEffectTexturedTrail(const std::string& a_Name);
    // A trail still in a sub level is a fault of its owner: logged, then let go.
    ~CZephEffectTexturedTrail() override;

    int GetSegmentCount() const { return static_cast<int>(m_Segments.size()); }
    // Asserts that the index is inside.
    const SSegment& GetSegment(int a_Index) const;
    const SSegment& GetLastSegment() const { return GetSegment(GetSegmentCount() - 1); }
    const SSegment& GetPreviousSegment() const { return GetSegment(GetSegmentCount() - 2); }
    // Fixes the head where it is and starts a new one there; nothing below two segments.
    void AddSegment(int a_Time, const kyVec3d& a_Position);

    // Null: "TrailNeutral.bmp" at the first render.
    void SetBitmap(BitmapPointer a_Bitmap) { m_Bitmap = std::move(a_Bitmap); }
    BitmapPointer GetBitmap() const { return m_Bitmap; }
    void SetHalfWidth(float a_HalfWidth) { m_HalfWidth = a_HalfWidth; }
    float GetHalfWidth() const { return m_HalfWidth; }
    const std::string& GetName() const { return m_Name; }
    void SetName(const std::string& a_Name) { m_Name = a_Name; }
    const SubLevelPointer& GetSubLevel() const { return m_SubLevel; }

    // The head follows a_NewPosition and is left behind as a segment once it has run
    // farther than m_SegmentLength or the previous segment is older than m_SegmentTime.
    virtual void DoOnFrameCall(int a_Now, int a_Elapsed, const kyVec3d& a_OldPosition,
                               const kyVec3d& a_NewPosition);
    // Leaves a_OldSubLevel (null: none) and joins a_NewSubLevel (null: none); asserts that the trail
    // leaves only the sub level it is in and joins only when in none.
    virtual void DoOnSubLevelChange(SubLevelPointer a_OldSubLevel, SubLevelPointer a_NewSubLevel);
    // One quad a segment for the next frame, faded by age, facing the current camera; the
    // oldest faded segments are dropped.
    virtual void DoOnRender();

    // Red, green and blue of every vertex; the transparency is m_Alpha.
    kyRGBA m_Color{255.0f, 255.0f, 255.0f, 255.0f};
    // 0 or less: no length rule.
    float m_SegmentLength = -1.0f;
    // Milliseconds; 0 or less: no time rule.
    int m_SegmentTime = -1;
    // Milliseconds until a quad has faded; -1 or 0: no fading.
    int m_FadeTime = 300;
    float m_Alpha = 255.0f;

private:
    // The alpha of a quad whose older end was stamped a_Time, with the head at a_Now.
    float GetQuadAlpha(int a_Now, int a_Time) const;
    void AddDefaultBitmap();
    std::string NotCalledMessage(const char* a_Where) const;

    std::vector<SSegment> m_Segments;
    std::string m_Name;
    SubLevelPointer m_SubLevel;
    float m_HalfWidth = 0.64f;
    BitmapPointer m_Bitmap;
};
