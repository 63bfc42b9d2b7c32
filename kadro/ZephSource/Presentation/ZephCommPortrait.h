#pragma once
// CZephCommPortrait: one entry of the communicator's portrait catalogue: a named flip
// book of bitmaps with an animation type, a frame time, the frame shown and an opacity.
// It moves only when told to: the communicator's cells step its frames and set its
// alpha. The portrait holds counted references of its frames; the communicator owns the
// portrait.

#include "WexList.h"
#include "WexObject.h"
#include "ZephBitmap.h"

#include <string>

class CZephEngine;

// What a step past the last frame (forward) or before frame 0 (backward) does.
enum
{
    CPAT_NONE = 0,     // stands still; never stepped
    CPAT_LOOP = 1,     // wraps to the other end
    CPAT_ONCE = 2,     // stays at the end and becomes CPAT_NONE
    CPAT_PINGPONG = 3, // stays at the end and turns round
};

// The bitmap file of a portrait's frame: "Portrait%s%04d.bmp" with the name and number.
std::string ZephMakePortraitFileName(const std::string& a_PortraitName, int a_Number);
// A frame named by level data or a script, from the engine wrapper's bitmap manager;
// null after a report when the file name is not a bare name of the bitmaps folder. A
// bare name whose file is missing fails the manager's assertion.
CZephBitmap::BitmapPointer ZephLoadPortraitBitmap(const std::string& a_FileName);
// Makes sure that the current sub level's world holds the bitmap, so that the engine
// can draw it; nothing without a current sub level or for a null bitmap. Asserts the
// game.
void ZephAddCommBitmapToSubLevel(const CZephBitmap::BitmapPointer& a_Bitmap);

class CZephCommPortrait : public CWexObject
{
public:
    using BitmapPointer = CZephBitmap::BitmapPointer;

    // The bitmap is frame 0; it is registered with the current sub level.
    CZephCommPortrait(const std::string& a_Name, const BitmapPointer& a_Bitmap);
    ~CZephCommPortrait() override = default;
    CZephCommPortrait(const CZephCommPortrait&) = delete;
    CZephCommPortrait& operator=(const CZephCommPortrait&) = delete;

    // Appends the next frame and registers it.
    void AddBitmap(const BitmapPointer& a_Bitmap);
    // Makes sure that the current sub level's world holds the newest frame; nothing
    // without a current sub level or for a null frame. Asserts the game.
    void RegisterLastBitmap();

    // Without the sequential flag each step may skip a frame; direction and frame stay. A
    // frame time outside 0 .. ZEPH_MAX_SECONDS is reported and clamped.
    void SetAnimation(bool a_Sequential, int a_Type, float a_FrameTime);
    // One animation step; asserts in CPAT_NONE and for unknown types.
    void NextFrame();

    // Clamped into 0 to 255; not a number gives 0.
    void SetAlpha(float a_Alpha);
    float GetAlpha() const { return m_Alpha; }

    // Inside a frame: the current frame stretched over the rectangle (fractions of the
    // screen) with the portrait's alpha.
    void Draw(CZephEngine& a_Engine, float a_Left, float a_Right, float a_Top, float a_Bottom);

    int GetAnimIndex() const { return m_AnimIndex; }
    void SetAnimIndex(int a_AnimIndex) { m_AnimIndex = a_AnimIndex; }
    const std::string& GetName() const { return m_Name; }
    int GetFrameCount() const { return m_Bitmaps.Count(); }
    const BitmapPointer& GetFrame(int a_Index) const { return m_Bitmaps[a_Index]; }
    float GetFrameTime() const { return m_FrameTime; }
    int GetType() const { return m_Type; }
    bool GetIsForward() const { return m_Forward; }
    bool GetRandomSkip() const { return m_RandomSkip; }

private:
    // The index after running past an end in the current type.
    int PastEnd(bool a_PastLast);

    float m_Alpha = 0.0f;
    float m_FrameTime = 0.05f;
    int m_AnimIndex = 0;
    int m_Type = CPAT_PINGPONG;
    CWexList<BitmapPointer> m_Bitmaps;
    bool m_Forward = true;
    std::string m_Name;
    bool m_RandomSkip = true;
};
