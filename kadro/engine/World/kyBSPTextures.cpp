// The textures of a world file: texture infos, textures with their pixels and palettes,
// and the sky.
#include "World/kyBSPCheck.h"
#include "World/kyBSPDecode.h"
#include "World/kyBSPError.h"

#include <cstring>

// The offsets jump on purpose: bytes 44 to 51 and 56 to 59 of the 64-byte record are not read.
void kyBSP_DecodeTexInfo(const uint8_t* a_Record, KBSP_TexInfo* a_TexInfo)
{
    a_TexInfo->VecU = kyBSPBytes_Vec3d(a_Record, 0);
    a_TexInfo->VecV = kyBSPBytes_Vec3d(a_Record, 12);
    a_TexInfo->ShiftU = kyBSPBytes_F32(a_Record, 24);
    a_TexInfo->ShiftV = kyBSPBytes_F32(a_Record, 28);
    a_TexInfo->DrawScaleU = kyBSPBytes_F32(a_Record, 32);
    a_TexInfo->DrawScaleV = kyBSPBytes_F32(a_Record, 36);
    a_TexInfo->Flags = kyBSPBytes_I32(a_Record, 40);
    a_TexInfo->Alpha = kyBSPBytes_F32(a_Record, 52);
    a_TexInfo->Texture = kyBSPBytes_I32(a_Record, 60);
}

void kyBSP_DecodeTexture(const uint8_t* a_Record, KBSP_Texture* a_Texture)
{
    // Copies all 32 bytes and adds no zero byte; CheckTexture later refuses a name without one.
    std::memcpy(a_Texture->Name, a_Record, KBSP_TEXTURE_NAME_SIZE);
    a_Texture->Flags = kyBSPBytes_I32(a_Record, 32);
    a_Texture->Width = kyBSPBytes_I32(a_Record, 36);
    a_Texture->Height = kyBSPBytes_I32(a_Record, 40);
    a_Texture->Offset = kyBSPBytes_I32(a_Record, 44);
    a_Texture->PaletteIndex = kyBSPBytes_I32(a_Record, 48);
}

void kyBSP_DecodeSky(const uint8_t* a_Record, KBSP_Sky* a_Sky)
{
    a_Sky->Axis = kyBSPBytes_Vec3d(a_Record, 0);
    a_Sky->Speed = kyBSPBytes_F32(a_Record, 12);
    // Six indices fill bytes 16 to 39, so DrawScale follows at 40.
    for (int i = 0; i < KBSP_SKY_FACES; ++i)
        a_Sky->Textures[i] = kyBSPBytes_I32(a_Record, 16 + 4 * i);
    a_Sky->DrawScale = kyBSPBytes_F32(a_Record, 40);
}

void kyBSP_DecodePalette(const uint8_t* a_Record, KBSP_Palette* a_Palette)
{
    // Single bytes have no byte order, so the 768 bytes are copied as they stand.
    std::memcpy(a_Palette->RGB, a_Record, sizeof(a_Palette->RGB));
}

namespace
{
// Needs the texture data size and the palette count, so those chunks must have been read before.
bool CheckTexture(const kyBSP* a_Data, const KBSP_Texture& a_Texture)
{
    // Without a zero inside the array, string functions would read on into the fields behind the
    // name.
    if (!std::memchr(a_Texture.Name, '\0', sizeof(a_Texture.Name)))
        return KY_BSP_ERROR("kyBSP_CheckData: a texture name has no end");
    // One byte a pixel. In 32 bits, 65536 x 65536 would wrap to 0 and pass the size test.
    const int64_t pixels = static_cast<int64_t>(a_Texture.Width) * a_Texture.Height;
    // The signs are tested too, since two negative sides give a positive product. A texture of
    // size 0 is accepted.
    if (a_Texture.Width < 0 || a_Texture.Height < 0 || a_Texture.Offset < 0 ||
        a_Texture.Offset + pixels > a_Data->TexDataSize)
        return KY_BSP_ERROR("kyBSP_CheckData: a texture's pixels lie outside the texture data");
    if (!kyBSPCheck_Index(a_Texture.PaletteIndex, a_Data->NumPalettes))
        return KY_BSP_ERROR("kyBSP_CheckData: a texture names a palette that is not in the file");
    return true;
}
} // namespace

// Follows the references from texture info to texture to palette, so code that starts at a checked
// texture info can index the other two directly.
bool kyBSPCheck_Textures(const kyBSP* a_Data)
{
    for (int32_t i = 0; i < a_Data->NumTexInfo; ++i)
        if (!kyBSPCheck_Index(a_Data->TexInfo[i].Texture, a_Data->NumTextures))
            return KY_BSP_ERROR("kyBSP_CheckData: a texture info names a texture that is not in the file");
    for (int32_t i = 0; i < a_Data->NumTextures; ++i)
        if (!CheckTexture(a_Data, a_Data->Textures[i]))
            return false;
    // -1 stands for no texture and must pass: a world without a sky chunk keeps it in all six
    // places.
    for (int32_t texture : a_Data->Sky.Textures)
        if (texture != -1 && !kyBSPCheck_Index(texture, a_Data->NumTextures))
            return KY_BSP_ERROR("kyBSP_CheckData: the sky names a texture that is not in the file");
    return true;
}
