#pragma once
// CZephTextureAnimationBackup: an untouched copy of one world texture of a sub level, made
// once, which drawing code writes back before it draws into the texture again and which
// puts the texture's pixels back when its animator leaves. It owns the copy, not the
// texture.

#include "ZephSubLevel.h"

#include <string>

struct kyBitmap;

class CZephTextureAnimationBackup
{
public:
    // An empty texture name fails.
    explicit CZephTextureAnimationBackup(std::string a_TextureName);
    ~CZephTextureAnimationBackup();
    CZephTextureAnimationBackup(const CZephTextureAnimationBackup&) = delete;
    CZephTextureAnimationBackup& operator=(const CZephTextureAnimationBackup&) = delete;

    const std::string& GetTextureName() const { return m_TextureName; }
    bool HasBackup() const { return m_TextureBackup != nullptr; }
    // The world texture found by Backup; null before.
    kyBitmap* GetTextureBitmap() const { return m_TextureBitmap; }

    // Converts the sub level's texture of that name to 24-bit RGB keyed on 255 and copies
    // it. Works once: a second call, or a texture the world does not have, fails.
    void Backup(const CWexRCPointer<CZephSubLevel>& a_SubLevel);
    // Writes the whole copy back into the texture; the copy stays. Fails without a copy.
    void Restore();

private:
    kyBitmap* m_TextureBackup = nullptr;
    kyBitmap* m_TextureBitmap = nullptr;
    std::string m_TextureName;
};
