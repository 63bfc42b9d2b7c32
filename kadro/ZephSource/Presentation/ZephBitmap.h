#pragma once
// A named, counted bitmap over an engine bitmap that it owns. It records whether the
// engine wrapper has added it to the engine and how many sub levels list it.

#include "WexRC.h"

#include <string>

struct kyBitmap;

class CZephBitmap : public CWexRC
{
public:
    // Takes ownership of the engine bitmap.
    CZephBitmap(std::string a_Name, kyBitmap* a_Bitmap);
    ~CZephBitmap() override;
    CZephBitmap(const CZephBitmap&) = delete;
    CZephBitmap& operator=(const CZephBitmap&) = delete;

    const std::string& GetName() const { return m_Name; }
    kyBitmap* GetKyrrexBitmap() const;
    int GetWidth() const;
    int GetHeight() const;

    bool GetIsAddedToEngine() const { return m_IsAddedToEngine; }
    void SetIsAddedToEngine(bool a_IsAdded) { m_IsAddedToEngine = a_IsAdded; }

    // A sub level lists the bitmap in its world from AddToWorld until its RemoveFromWorld.
    bool GetIsAddedToWorld() const { return m_WorldCount > 0; }
    void AddToWorld() { ++m_WorldCount; }
    void RemoveFromWorld();

private:
    std::string m_Name;
    kyBitmap* m_KyrrexBitmap;
    bool m_IsAddedToEngine = false;
    int m_WorldCount = 0;
};
