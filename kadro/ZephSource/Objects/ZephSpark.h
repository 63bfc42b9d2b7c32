#pragma once
// CZephSpark: a short-lived streak between a head and a tail that fly under gravity. The
// head moves first; the tail follows once the streak has its full length. The spark fades
// from its start to its end colour over its life time and then removes itself. Emitters
// create sparks, fill their fields and hand them to the sub level, which owns them.

#include "ZephGO.h"

#include "Engine/kyRGBA.h"

class CZephBitmap;
class CZephBitmapFileName;

class CZephSpark : public CZephGO
{
public:
    // The share of game time at which sparks move.
    static constexpr float SPEED_FACTOR = 0.7f;
    // The game milliseconds of one step of Update, and its limit of steps.
    static constexpr int UPDATE_STEP = 50;
    static constexpr int MAX_UPDATE_STEPS = 10000;

    // White, motionless, unlimited, drawn with the sparks' bitmap.
    explicit CZephSpark(const std::string& a_Name);
    ~CZephSpark() override;

    // Sparks are not listed by name in their sub level.
    bool GetIsRegisteredByName() override { return false; }
    kyVec3d GetPosition() override { return m_Head; }
    // Puts head and tail at the point.
    void SetPosition(const kyVec3d& a_Position) override;

    // One move over a_Seconds of game time.
    void Move(float a_Seconds);
    // Moves ahead in steps of UPDATE_STEP ms until a_Duration ms are counted, or with
    // ZEPHTIME_NONE until the tail moves; false when it gave up after MAX_UPDATE_STEPS.
    bool Update(int a_Duration);

    // Milliseconds from the next frame call on; ZEPHTIME_NONE for no end.
    void SetLifeTime(int a_LifeTime) { m_LifeTime = CZephLifeTime(a_LifeTime); }
    void SetColors(const kyRGBA& a_Start, const kyRGBA& a_End);
    void SetHead(const kyVec3d& a_Head, const kyVec3d& a_Velocity);
    void SetTail(const kyVec3d& a_Tail, const kyVec3d& a_Velocity);
    void SetGravity(float a_Gravity) { m_Gravity = a_Gravity; }
    void SetWidth(float a_Width) { m_Width = a_Width; }
    void SetTrailLength(float a_TrailLength) { m_TrailLength = a_TrailLength; }
    // Null: drawn without bitmap.
    void SetBitmapFileName(const CZephBitmapFileName* a_BitmapFileName)
    {
        m_BitmapFileName = a_BitmapFileName;
    }

    const kyVec3d& GetHead() const { return m_Head; }
    const kyVec3d& GetTail() const { return m_Tail; }
    const kyVec3d& GetHeadVelocity() const { return m_HeadVelocity; }
    bool GetTailMoving() const { return m_TailMoving; }
    bool GetHasMoved() const { return m_HasMoved; }
    bool HasBitmap() const { return m_Bitmap.IsNotNull(); }
    // The colour of the remaining life: the start colour at 1, the end colour at 0.
    kyRGBA GetColor() const;

protected:
    // Fetches the bitmap when missing, ends the spark after its life time, else moves it.
    void DoOnFrameCall(int a_Now, int a_Elapsed) override;
    // The streak's quad for the next frame, once the spark has moved.
    void DoOnRender() override;

private:
    void LoadBitmap();

    CZephLifeTime m_LifeTime{ZEPHTIME_NONE};
    kyRGBA m_ColorStart{255.0f, 255.0f, 255.0f, 255.0f};
    kyRGBA m_ColorEnd{255.0f, 255.0f, 255.0f, 255.0f};
    kyVec3d m_Head{0.0f, 0.0f, 0.0f};
    kyVec3d m_Tail{0.0f, 0.0f, 0.0f};
    kyVec3d m_HeadVelocity{0.0f, 0.0f, 0.0f};
    kyVec3d m_TailVelocity{0.0f, 0.0f, 0.0f};
    bool m_TailMoving = false;
    bool m_HasMoved = false;
    float m_Gravity = 0.0f;
    CWexRCPointer<CZephBitmap> m_Bitmap;
    const CZephBitmapFileName* m_BitmapFileName;
    float m_Width = 1.0f;
    float m_TrailLength = 0.0f;
};
