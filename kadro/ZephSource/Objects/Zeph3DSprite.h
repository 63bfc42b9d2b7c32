#pragma once
// CZeph3DSprite: a game object that shows one bitmap at a point of the world, facing the
// camera, in the colour and opacity of its one vertex and at its size, for its life time.
// The bitmap file name is not owned (the names are the program's statics); the sprite
// holds its bitmap counted while it is in a sub level and makes sure that the sub level's
// world lists it. The base of the animated sprites, particles and shots.

#include "ZephGO.h"

#include "World/kyUser.h"

class CZephBitmap;
class CZephBitmapFileName;

class CZeph3DSprite : public CZephGO
{
public:
    using BitmapPointer = CWexRCPointer<CZephBitmap>;

    // A white, opaque sprite of size 20 at the origin with a life time of 0; the bitmap
    // of the file name (or none, null) is looked up when the sprite joins a sub level.
    CZeph3DSprite(const std::string& a_Name, const CZephBitmapFileName* a_BitmapFileName);
    ~CZeph3DSprite() override;

    kyVec3d GetPosition() override { return {m_Vertex.X, m_Vertex.Y, m_Vertex.Z}; }
    void SetPosition(const kyVec3d& a_Position) override;
    virtual void SetPositionXYZ(float a_X, float a_Y, float a_Z);

    // Outside a sub level only kept for the next one; inside, loaded at once.
    void SetBitmapFileName(const CZephBitmapFileName* a_BitmapFileName);
    const CZephBitmapFileName* GetBitmapFileName() const { return m_BitmapFileName; }
    // Takes the bitmap itself; the file name is forgotten.
    void SetBitmap(BitmapPointer a_Bitmap);
    // Asserts that there is one.
    BitmapPointer GetBitmap() const;
    bool HasBitmap() const { return m_Bitmap.IsNotNull(); }
    // Gets the file's bitmap from the bitmap manager and lists it in the sub level's
    // world unless it is there already.
    void LoadBitmap(const OwnerPointer& a_SubLevel, const CZephBitmapFileName* a_BitmapFileName);

    CZephLifeTime& GetLifeTime() { return m_LifeTime; }
    // Milliseconds from the next frame call on; ZEPHTIME_NONE for no end.
    void SetLifeTime(int a_LifeTime) { m_LifeTime = CZephLifeTime(a_LifeTime); }
    float GetSize() const { return m_Size; }
    void SetSize(float a_Size) { m_Size = a_Size; }
    kyLVertex& GetVertex() { return m_Vertex; }
    bool GetQuad() const { return m_Quad; }

    // The sprites alive now, of every sprite class.
    static int GetLiveCount();

protected:
    // Schedules the sprite's removal once its life time has run out.
    void DoOnFrameCall(int a_Now, int a_Elapsed) override;
    // One camera-facing point polygon for the next frame, when enabled, visible and
    // holding a bitmap.
    void DoOnRender() override;
    // Releases the old world's bitmap and binds the file's (or the given) bitmap to the
    // new one.
    void DoOnSubLevelChange(OwnerPointer a_Old, OwnerPointer a_New) override;

private:
    // Lists the bitmap in the sub level; a refusal fails "result".
    void AddBitmapTo(const OwnerPointer& a_SubLevel) const;

    kyLVertex m_Vertex{0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 255.0f, 255.0f, 255.0f, 255.0f};
    CZephLifeTime m_LifeTime{0};
    float m_Size = 20.0f;
    bool m_Quad = false;
    const CZephBitmapFileName* m_BitmapFileName;
    BitmapPointer m_Bitmap;
};
