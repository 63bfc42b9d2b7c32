#pragma once
// The Glide 2.x calls of one emulated 3D board, drawn by our own software rasteriser.
//
// The board: 16-bit 565 front and back colour buffers, a 16-bit depth buffer, one to
// two texture units (TMUs) each with its own texture memory, a colour/alpha/texture
// combine unit, fog table, alpha blending, chroma key and a linear frame buffer.
// grBufferSwap presents the front buffer through the host, gamma applied.
//
// Conventions of this emulation:
// - Pixel centres lie at (x + 0.5, y + 0.5); polygons follow the top-left fill rule.
//   Vertex x and y are taken at 1/16 pixel.
// - Texture coordinates: s and t run 0..256 over the larger side of the largest level
//   (the smaller side covers 256 / aspect); each TMU reads sow / oow and tow / oow.
//   Without GR_STWHINT_ST_DIFF_TMU1, TMU 1 reads the s/t of TMU 0; without
//   GR_STWHINT_W_DIFF_TMUn, TMU n reads the vertex oow instead of its own.
// - Depth (GR_DEPTHBUFFER_ZBUFFER) compares the iterated ooz, clamped to 0..65535.
// - Fog table entry i applies at w = guFogTableIndexToW(i), w being 1 / oow; between
//   entries the fog value is interpolated.
// - Chroma keying compares the colour combine's "other" input with the key colour.
// - There is no alpha buffer: destination alpha reads as 255.
// - Colour values (GrColor_t) follow the colour format given to grSstWinOpen.
// - Only the upper-left origin is supported (window and frame-buffer locks).
// - Frame-buffer locks give direct 565 access: write mode 565 (or ANY), no pixel
//   pipeline; other write modes and pipeline writes are refused.

#include <cstdint>

using FxU8 = uint8_t;
using FxU16 = uint16_t;
using FxU32 = uint32_t;
using FxI32 = int32_t;
using FxBool = int;
constexpr FxBool FXFALSE = 0;
constexpr FxBool FXTRUE = 1;

using GrColor_t = FxU32;
using GrAlpha_t = FxU8;
using GrFog_t = FxU8;

constexpr int GLIDE_NUM_TMU = 2;
constexpr int GLIDE_MAX_NUM_SST = 4;
constexpr int GR_FOG_TABLE_SIZE = 64;

// Texture units.
using GrChipID_t = FxI32;
constexpr GrChipID_t GR_TMU0 = 0;
constexpr GrChipID_t GR_TMU1 = 1;

// Board types.
using GrSstType = FxI32;
constexpr GrSstType GR_SSTTYPE_VOODOO = 0;
constexpr GrSstType GR_SSTTYPE_SST96 = 1;
constexpr GrSstType GR_SSTTYPE_AT3D = 2;
constexpr GrSstType GR_SSTTYPE_Voodoo2 = 3;

// Combine unit (colour, alpha and texture combine).
using GrCombineFunction_t = FxI32;
constexpr GrCombineFunction_t GR_COMBINE_FUNCTION_ZERO = 0x0;
constexpr GrCombineFunction_t GR_COMBINE_FUNCTION_NONE = GR_COMBINE_FUNCTION_ZERO;
constexpr GrCombineFunction_t GR_COMBINE_FUNCTION_LOCAL = 0x1;
constexpr GrCombineFunction_t GR_COMBINE_FUNCTION_LOCAL_ALPHA = 0x2;
constexpr GrCombineFunction_t GR_COMBINE_FUNCTION_SCALE_OTHER = 0x3;
constexpr GrCombineFunction_t GR_COMBINE_FUNCTION_BLEND_OTHER = GR_COMBINE_FUNCTION_SCALE_OTHER;
constexpr GrCombineFunction_t GR_COMBINE_FUNCTION_SCALE_OTHER_ADD_LOCAL = 0x4;
constexpr GrCombineFunction_t GR_COMBINE_FUNCTION_SCALE_OTHER_ADD_LOCAL_ALPHA = 0x5;
constexpr GrCombineFunction_t GR_COMBINE_FUNCTION_SCALE_OTHER_MINUS_LOCAL = 0x6;
constexpr GrCombineFunction_t GR_COMBINE_FUNCTION_SCALE_OTHER_MINUS_LOCAL_ADD_LOCAL = 0x7;
constexpr GrCombineFunction_t GR_COMBINE_FUNCTION_BLEND =
    GR_COMBINE_FUNCTION_SCALE_OTHER_MINUS_LOCAL_ADD_LOCAL;
constexpr GrCombineFunction_t GR_COMBINE_FUNCTION_SCALE_OTHER_MINUS_LOCAL_ADD_LOCAL_ALPHA = 0x8;
constexpr GrCombineFunction_t GR_COMBINE_FUNCTION_SCALE_MINUS_LOCAL_ADD_LOCAL = 0x9;
constexpr GrCombineFunction_t GR_COMBINE_FUNCTION_BLEND_LOCAL =
    GR_COMBINE_FUNCTION_SCALE_MINUS_LOCAL_ADD_LOCAL;
constexpr GrCombineFunction_t GR_COMBINE_FUNCTION_SCALE_MINUS_LOCAL_ADD_LOCAL_ALPHA = 0x10;

using GrCombineFactor_t = FxI32;
constexpr GrCombineFactor_t GR_COMBINE_FACTOR_ZERO = 0x0;
constexpr GrCombineFactor_t GR_COMBINE_FACTOR_NONE = GR_COMBINE_FACTOR_ZERO;
constexpr GrCombineFactor_t GR_COMBINE_FACTOR_LOCAL = 0x1;
constexpr GrCombineFactor_t GR_COMBINE_FACTOR_OTHER_ALPHA = 0x2;
constexpr GrCombineFactor_t GR_COMBINE_FACTOR_LOCAL_ALPHA = 0x3;
constexpr GrCombineFactor_t GR_COMBINE_FACTOR_TEXTURE_ALPHA = 0x4;
constexpr GrCombineFactor_t GR_COMBINE_FACTOR_DETAIL_FACTOR = GR_COMBINE_FACTOR_TEXTURE_ALPHA;
constexpr GrCombineFactor_t GR_COMBINE_FACTOR_LOD_FRACTION = 0x5;
constexpr GrCombineFactor_t GR_COMBINE_FACTOR_ONE = 0x8;
constexpr GrCombineFactor_t GR_COMBINE_FACTOR_ONE_MINUS_LOCAL = 0x9;
constexpr GrCombineFactor_t GR_COMBINE_FACTOR_ONE_MINUS_OTHER_ALPHA = 0xa;
constexpr GrCombineFactor_t GR_COMBINE_FACTOR_ONE_MINUS_LOCAL_ALPHA = 0xb;
constexpr GrCombineFactor_t GR_COMBINE_FACTOR_ONE_MINUS_TEXTURE_ALPHA = 0xc;
constexpr GrCombineFactor_t GR_COMBINE_FACTOR_ONE_MINUS_DETAIL_FACTOR =
    GR_COMBINE_FACTOR_ONE_MINUS_TEXTURE_ALPHA;
constexpr GrCombineFactor_t GR_COMBINE_FACTOR_ONE_MINUS_LOD_FRACTION = 0xd;

using GrCombineLocal_t = FxI32;
constexpr GrCombineLocal_t GR_COMBINE_LOCAL_ITERATED = 0x0;
constexpr GrCombineLocal_t GR_COMBINE_LOCAL_CONSTANT = 0x1;
constexpr GrCombineLocal_t GR_COMBINE_LOCAL_NONE = GR_COMBINE_LOCAL_CONSTANT;
constexpr GrCombineLocal_t GR_COMBINE_LOCAL_DEPTH = 0x2; // Alpha combine: the pixel's depth >> 8.

using GrCombineOther_t = FxI32;
constexpr GrCombineOther_t GR_COMBINE_OTHER_ITERATED = 0x0;
constexpr GrCombineOther_t GR_COMBINE_OTHER_TEXTURE = 0x1;
constexpr GrCombineOther_t GR_COMBINE_OTHER_CONSTANT = 0x2;
constexpr GrCombineOther_t GR_COMBINE_OTHER_NONE = GR_COMBINE_OTHER_CONSTANT;

// Shorthands for the colour combine (guColorCombineFunction).
using GrColorCombineFnc_t = FxI32;
constexpr GrColorCombineFnc_t GR_COLORCOMBINE_ZERO = 0x0;
constexpr GrColorCombineFnc_t GR_COLORCOMBINE_CCRGB = 0x1;
constexpr GrColorCombineFnc_t GR_COLORCOMBINE_ITRGB = 0x2;
constexpr GrColorCombineFnc_t GR_COLORCOMBINE_DECAL_TEXTURE = 0x4;
constexpr GrColorCombineFnc_t GR_COLORCOMBINE_TEXTURE_TIMES_CCRGB = 0x5;
constexpr GrColorCombineFnc_t GR_COLORCOMBINE_TEXTURE_TIMES_ITRGB = 0x6;
constexpr GrColorCombineFnc_t GR_COLORCOMBINE_TEXTURE_TIMES_ALPHA = 0x9;
constexpr GrColorCombineFnc_t GR_COLORCOMBINE_TEXTURE_ADD_ITRGB = 0xb;
constexpr GrColorCombineFnc_t GR_COLORCOMBINE_TEXTURE_SUB_ITRGB = 0xc;
constexpr GrColorCombineFnc_t GR_COLORCOMBINE_ONE = 0x10;

// Shorthands for a TMU's texture combine (guTexCombineFunction).
using GrTextureCombineFnc_t = FxI32;
constexpr GrTextureCombineFnc_t GR_TEXTURECOMBINE_ZERO = 0x0;
constexpr GrTextureCombineFnc_t GR_TEXTURECOMBINE_DECAL = 0x1;
constexpr GrTextureCombineFnc_t GR_TEXTURECOMBINE_OTHER = 0x2;
constexpr GrTextureCombineFnc_t GR_TEXTURECOMBINE_ADD = 0x3;
constexpr GrTextureCombineFnc_t GR_TEXTURECOMBINE_MULTIPLY = 0x4;
constexpr GrTextureCombineFnc_t GR_TEXTURECOMBINE_SUBTRACT = 0x5;
constexpr GrTextureCombineFnc_t GR_TEXTURECOMBINE_ONE = 0xa;

// Alpha blending: result = source * source factor + destination * destination factor.
// Value 2 is DST_COLOR as a source factor and SRC_COLOR as a destination factor; 6
// likewise; 0xf is ALPHA_SATURATE as a source factor and PREFOG_COLOR (the source
// colour before fog) as a destination factor.
using GrAlphaBlendFnc_t = FxI32;
constexpr GrAlphaBlendFnc_t GR_BLEND_ZERO = 0x0;
constexpr GrAlphaBlendFnc_t GR_BLEND_SRC_ALPHA = 0x1;
constexpr GrAlphaBlendFnc_t GR_BLEND_SRC_COLOR = 0x2;
constexpr GrAlphaBlendFnc_t GR_BLEND_DST_COLOR = GR_BLEND_SRC_COLOR;
constexpr GrAlphaBlendFnc_t GR_BLEND_DST_ALPHA = 0x3;
constexpr GrAlphaBlendFnc_t GR_BLEND_ONE = 0x4;
constexpr GrAlphaBlendFnc_t GR_BLEND_ONE_MINUS_SRC_ALPHA = 0x5;
constexpr GrAlphaBlendFnc_t GR_BLEND_ONE_MINUS_SRC_COLOR = 0x6;
constexpr GrAlphaBlendFnc_t GR_BLEND_ONE_MINUS_DST_COLOR = GR_BLEND_ONE_MINUS_SRC_COLOR;
constexpr GrAlphaBlendFnc_t GR_BLEND_ONE_MINUS_DST_ALPHA = 0x7;
constexpr GrAlphaBlendFnc_t GR_BLEND_ALPHA_SATURATE = 0xf;
constexpr GrAlphaBlendFnc_t GR_BLEND_PREFOG_COLOR = 0xf;

// Texture formats.
using GrTextureFormat_t = FxI32;
constexpr GrTextureFormat_t GR_TEXFMT_8BIT = 0x0;
constexpr GrTextureFormat_t GR_TEXFMT_RGB_332 = GR_TEXFMT_8BIT;
constexpr GrTextureFormat_t GR_TEXFMT_ALPHA_8 = 0x2;
constexpr GrTextureFormat_t GR_TEXFMT_INTENSITY_8 = 0x3;
constexpr GrTextureFormat_t GR_TEXFMT_ALPHA_INTENSITY_44 = 0x4;
constexpr GrTextureFormat_t GR_TEXFMT_P_8 = 0x5; // 8-bit index into the TMU's palette.
constexpr GrTextureFormat_t GR_TEXFMT_ARGB_8332 = 0x8;
constexpr GrTextureFormat_t GR_TEXFMT_16BIT = 0x9; // Formats from here on have 16-bit texels.
constexpr GrTextureFormat_t GR_TEXFMT_RGB_565 = 0xa;
constexpr GrTextureFormat_t GR_TEXFMT_ARGB_1555 = 0xb;
constexpr GrTextureFormat_t GR_TEXFMT_ARGB_4444 = 0xc;
constexpr GrTextureFormat_t GR_TEXFMT_ALPHA_INTENSITY_88 = 0xd;
constexpr GrTextureFormat_t GR_TEXFMT_AP_88 = 0xe; // Palette index in the low byte, alpha in the high.

// Levels of detail: the size of a texture's larger side.
using GrLOD_t = FxI32;
constexpr GrLOD_t GR_LOD_256 = 0x0;
constexpr GrLOD_t GR_LOD_128 = 0x1;
constexpr GrLOD_t GR_LOD_64 = 0x2;
constexpr GrLOD_t GR_LOD_32 = 0x3;
constexpr GrLOD_t GR_LOD_16 = 0x4;
constexpr GrLOD_t GR_LOD_8 = 0x5;
constexpr GrLOD_t GR_LOD_4 = 0x6;
constexpr GrLOD_t GR_LOD_2 = 0x7;
constexpr GrLOD_t GR_LOD_1 = 0x8;

// Aspect ratios, width x height.
using GrAspectRatio_t = FxI32;
constexpr GrAspectRatio_t GR_ASPECT_8x1 = 0x0;
constexpr GrAspectRatio_t GR_ASPECT_4x1 = 0x1;
constexpr GrAspectRatio_t GR_ASPECT_2x1 = 0x2;
constexpr GrAspectRatio_t GR_ASPECT_1x1 = 0x3;
constexpr GrAspectRatio_t GR_ASPECT_1x2 = 0x4;
constexpr GrAspectRatio_t GR_ASPECT_1x4 = 0x5;
constexpr GrAspectRatio_t GR_ASPECT_1x8 = 0x6;

// Mip-mapping: DISABLE samples the largest level only; NEAREST picks the level nearest
// to the level of detail, taken for each group of eight pixels of a span at the group's
// centre (NEAREST_DITHER is drawn as NEAREST).
using GrMipMapMode_t = FxI32;
constexpr GrMipMapMode_t GR_MIPMAP_DISABLE = 0x0;
constexpr GrMipMapMode_t GR_MIPMAP_NEAREST = 0x1;
constexpr GrMipMapMode_t GR_MIPMAP_NEAREST_DITHER = 0x2;

using GrTextureFilterMode_t = FxI32;
constexpr GrTextureFilterMode_t GR_TEXTUREFILTER_POINT_SAMPLED = 0x0;
constexpr GrTextureFilterMode_t GR_TEXTUREFILTER_BILINEAR = 0x1;

using GrTextureClampMode_t = FxI32;
constexpr GrTextureClampMode_t GR_TEXTURECLAMP_WRAP = 0x0;
constexpr GrTextureClampMode_t GR_TEXTURECLAMP_CLAMP = 0x1;

// Which levels of a mip chain a download, source or size covers.
constexpr FxU32 GR_MIPMAPLEVELMASK_EVEN = 0x1;
constexpr FxU32 GR_MIPMAPLEVELMASK_ODD = 0x2;
constexpr FxU32 GR_MIPMAPLEVELMASK_BOTH = 0x3;

// Texture tables: a palette is 256 entries 0x00RRGGBB.
using GrTexTable_t = FxI32;
constexpr GrTexTable_t GR_TEXTABLE_PALETTE = 0x2;

// Depth buffer.
using GrCmpFnc_t = FxI32;
constexpr GrCmpFnc_t GR_CMP_NEVER = 0x0;
constexpr GrCmpFnc_t GR_CMP_LESS = 0x1;
constexpr GrCmpFnc_t GR_CMP_EQUAL = 0x2;
constexpr GrCmpFnc_t GR_CMP_LEQUAL = 0x3;
constexpr GrCmpFnc_t GR_CMP_GREATER = 0x4;
constexpr GrCmpFnc_t GR_CMP_NOTEQUAL = 0x5;
constexpr GrCmpFnc_t GR_CMP_GEQUAL = 0x6;
constexpr GrCmpFnc_t GR_CMP_ALWAYS = 0x7;

using GrDepthBufferMode_t = FxI32;
constexpr GrDepthBufferMode_t GR_DEPTHBUFFER_DISABLE = 0x0;
constexpr GrDepthBufferMode_t GR_DEPTHBUFFER_ZBUFFER = 0x1;

// Fog: WITH_TABLE blends toward the fog colour by the table; MULT2 leaves only the fog
// term (f * fog colour), ADD2 only the colour term ((1 - f) * colour).
using GrFogMode_t = FxI32;
constexpr GrFogMode_t GR_FOG_DISABLE = 0x0;
constexpr GrFogMode_t GR_FOG_WITH_TABLE = 0x2;
constexpr GrFogMode_t GR_FOG_MULT2 = 0x100;
constexpr GrFogMode_t GR_FOG_ADD2 = 0x200;

using GrChromakeyMode_t = FxI32;
constexpr GrChromakeyMode_t GR_CHROMAKEY_DISABLE = 0x0;
constexpr GrChromakeyMode_t GR_CHROMAKEY_ENABLE = 0x1;

// Hints: GR_HINT_STWHINT with a mask of the GR_STWHINT_ bits.
using GrHint_t = FxI32;
constexpr GrHint_t GR_HINT_STWHINT = 0x0;
constexpr FxU32 GR_STWHINT_W_DIFF_FBI = 0x01;
constexpr FxU32 GR_STWHINT_W_DIFF_TMU0 = 0x02;
constexpr FxU32 GR_STWHINT_ST_DIFF_TMU0 = 0x04;
constexpr FxU32 GR_STWHINT_W_DIFF_TMU1 = 0x08;
constexpr FxU32 GR_STWHINT_ST_DIFF_TMU1 = 0x10;

// Buffers.
using GrBuffer_t = FxI32;
constexpr GrBuffer_t GR_BUFFER_FRONTBUFFER = 0x0;
constexpr GrBuffer_t GR_BUFFER_BACKBUFFER = 0x1;
constexpr GrBuffer_t GR_BUFFER_AUXBUFFER = 0x2; // The depth buffer.

// Linear frame buffer.
using GrLock_t = FxI32;
constexpr GrLock_t GR_LFB_READ_ONLY = 0x0;
constexpr GrLock_t GR_LFB_WRITE_ONLY = 0x1;
constexpr GrLock_t GR_LFB_IDLE = 0x0;
constexpr GrLock_t GR_LFB_NOIDLE = 0x10;

using GrLfbWriteMode_t = FxI32;
constexpr GrLfbWriteMode_t GR_LFBWRITEMODE_565 = 0x0;
constexpr GrLfbWriteMode_t GR_LFBWRITEMODE_ANY = 0xff;

using GrOriginLocation_t = FxI32;
constexpr GrOriginLocation_t GR_ORIGIN_UPPER_LEFT = 0x0;
constexpr GrOriginLocation_t GR_ORIGIN_LOWER_LEFT = 0x1;

// Display.
using GrScreenResolution_t = FxI32;
constexpr GrScreenResolution_t GR_RESOLUTION_320x200 = 0x0;
constexpr GrScreenResolution_t GR_RESOLUTION_320x240 = 0x1;
constexpr GrScreenResolution_t GR_RESOLUTION_400x256 = 0x2;
constexpr GrScreenResolution_t GR_RESOLUTION_512x384 = 0x3;
constexpr GrScreenResolution_t GR_RESOLUTION_640x200 = 0x4;
constexpr GrScreenResolution_t GR_RESOLUTION_640x350 = 0x5;
constexpr GrScreenResolution_t GR_RESOLUTION_640x400 = 0x6;
constexpr GrScreenResolution_t GR_RESOLUTION_640x480 = 0x7;
constexpr GrScreenResolution_t GR_RESOLUTION_800x600 = 0x8;
constexpr GrScreenResolution_t GR_RESOLUTION_960x720 = 0x9;
constexpr GrScreenResolution_t GR_RESOLUTION_856x480 = 0xa;
constexpr GrScreenResolution_t GR_RESOLUTION_512x256 = 0xb;
constexpr GrScreenResolution_t GR_RESOLUTION_1024x768 = 0xc;
constexpr GrScreenResolution_t GR_RESOLUTION_1280x1024 = 0xd;
constexpr GrScreenResolution_t GR_RESOLUTION_1600x1200 = 0xe;
constexpr GrScreenResolution_t GR_RESOLUTION_400x300 = 0xf;

using GrScreenRefresh_t = FxI32;
constexpr GrScreenRefresh_t GR_REFRESH_60Hz = 0x0;
constexpr GrScreenRefresh_t GR_REFRESH_70Hz = 0x1;
constexpr GrScreenRefresh_t GR_REFRESH_72Hz = 0x2;
constexpr GrScreenRefresh_t GR_REFRESH_75Hz = 0x3;
constexpr GrScreenRefresh_t GR_REFRESH_80Hz = 0x4;
constexpr GrScreenRefresh_t GR_REFRESH_85Hz = 0x5;

// How a GrColor_t holds its channels, named from the high byte to the low.
using GrColorFormat_t = FxI32;
constexpr GrColorFormat_t GR_COLORFORMAT_ARGB = 0x0;
constexpr GrColorFormat_t GR_COLORFORMAT_ABGR = 0x1;
constexpr GrColorFormat_t GR_COLORFORMAT_RGBA = 0x2;
constexpr GrColorFormat_t GR_COLORFORMAT_BGRA = 0x3;

// A vertex: screen x, y; colour and alpha 0..255; ooz the depth value (0..65535);
// oow = 1 / w; per TMU the texture coordinates divided by w and its own oow.
struct GrTmuVertex
{
    float sow;
    float tow;
    float oow;
};

struct GrVertex
{
    float x, y, z;
    float r, g, b;
    float ooz;
    float a;
    float oow;
    GrTmuVertex tmuvtx[GLIDE_NUM_TMU];
};
static_assert(sizeof(GrVertex) == 15 * sizeof(float), "GrVertex is 15 floats");

// A mip chain: levels from largeLod down to smallLod, the largest first, packed
// one after the other in data.
struct GrTexInfo
{
    GrLOD_t smallLod;
    GrLOD_t largeLod;
    GrAspectRatio_t aspectRatio;
    GrTextureFormat_t format;
    void* data;
};

struct GuTexPalette
{
    FxU32 data[256];
};

struct GrLfbInfo_t
{
    void* lfbPtr;
    FxU32 strideInBytes;
    GrLfbWriteMode_t writeMode;
    GrOriginLocation_t origin;
};
using GrLfbInfo = GrLfbInfo_t;

// Hardware configuration; memory sizes in megabytes.
struct GrTMUConfig_t
{
    int tmuRev;
    int tmuRam;
};

struct GrVoodooConfig_t
{
    int fbRam;
    int fbiRev;
    int nTexelfx; // Number of TMUs.
    FxBool sliDetect;
    GrTMUConfig_t tmuConfig[GLIDE_NUM_TMU];
};
using GrVoodoo2Config_t = GrVoodooConfig_t;

struct GrSst96Config_t
{
    int fbRam;
    int nTexelfx;
    GrTMUConfig_t tmuConfig;
};

struct GrAT3DConfig_t
{
    int rev;
};

struct GrSstInfo_t
{
    GrSstType type;
    union
    {
        GrVoodooConfig_t VoodooConfig;
        GrSst96Config_t SST96Config;
        GrAT3DConfig_t AT3DConfig;
        GrVoodoo2Config_t Voodoo2Config;
    } sstBoard;
};

struct GrHwConfiguration
{
    int num_sst;
    GrSstInfo_t SSTs[GLIDE_MAX_NUM_SST];
};

extern "C"
{
    // Library and board.
    void grGlideInit(void);
    void grGlideShutdown(void);
    // False when no board is present.
    FxBool grSstQueryHardware(GrHwConfiguration* a_Config);
    void grSstSelect(int a_Which);
    // Opens the display of the selected board; false when the resolution is unknown,
    // the buffers do not fit the frame-buffer memory, or an origin other than upper
    // left is asked. a_Window is the caller's window handle (kept, not drawn into).
    FxBool grSstWinOpen(void* a_Window, GrScreenResolution_t a_Resolution, GrScreenRefresh_t a_Refresh,
                        GrColorFormat_t a_ColorFormat, GrOriginLocation_t a_Origin, int a_ColorBuffers,
                        int a_AuxBuffers);
    void grSstWinClose(void);
    FxU32 grSstScreenWidth(void);
    FxU32 grSstScreenHeight(void);
    void grHints(GrHint_t a_Type, FxU32 a_HintMask);

    // Buffers. The clear fills the back buffer inside the clip window, honouring the
    // colour and depth masks.
    void grBufferClear(GrColor_t a_Color, GrAlpha_t a_Alpha, FxU16 a_Depth);
    void grBufferSwap(int a_SwapInterval);
    void grClipWindow(FxU32 a_MinX, FxU32 a_MinY, FxU32 a_MaxX, FxU32 a_MaxY);
    void grColorMask(FxBool a_Rgb, FxBool a_Alpha);
    void grDepthMask(FxBool a_Enable);
    void grDepthBufferMode(GrDepthBufferMode_t a_Mode);
    void grDepthBufferFunction(GrCmpFnc_t a_Function);

    // Combine, blend, chroma key, fog and gamma.
    void grColorCombine(GrCombineFunction_t a_Function, GrCombineFactor_t a_Factor, GrCombineLocal_t a_Local,
                        GrCombineOther_t a_Other, FxBool a_Invert);
    void grAlphaCombine(GrCombineFunction_t a_Function, GrCombineFactor_t a_Factor, GrCombineLocal_t a_Local,
                        GrCombineOther_t a_Other, FxBool a_Invert);
    void guColorCombineFunction(GrColorCombineFnc_t a_Function);
    void grConstantColorValue(GrColor_t a_Color);
    void grAlphaBlendFunction(GrAlphaBlendFnc_t a_RgbSource, GrAlphaBlendFnc_t a_RgbDestination,
                              GrAlphaBlendFnc_t a_AlphaSource, GrAlphaBlendFnc_t a_AlphaDestination);
    void grChromakeyMode(GrChromakeyMode_t a_Mode);
    void grChromakeyValue(GrColor_t a_Value);
    void grFogMode(GrFogMode_t a_Mode);
    void grFogColorValue(GrColor_t a_Color);
    void grFogTable(const GrFog_t a_Table[GR_FOG_TABLE_SIZE]);
    // Entry i: 0 up to w = a_Near, 255 from a_Far on, linear in w between.
    void guFogGenerateLinear(GrFog_t a_Table[GR_FOG_TABLE_SIZE], float a_Near, float a_Far);
    // The w at which fog table entry i applies: 2^(i / 4) * (1 + (i % 4) / 4).
    float guFogTableIndexToW(int a_Index);
    // Applied to the picture when it is presented.
    void grGammaCorrectionValue(float a_Gamma);

    // Texture units. Addresses are byte offsets into the TMU's memory, which runs from
    // grTexMinAddress to grTexMaxAddress (one past the last byte).
    FxU32 grTexMinAddress(GrChipID_t a_Tmu);
    FxU32 grTexMaxAddress(GrChipID_t a_Tmu);
    FxU32 grTexTextureMemRequired(FxU32 a_EvenOdd, const GrTexInfo* a_Info);
    // Copies the levels of a_Info->data that a_EvenOdd selects to the TMU, packed from
    // a_StartAddress; a chain that does not fit the TMU's memory is not downloaded.
    void grTexDownloadMipMap(GrChipID_t a_Tmu, FxU32 a_StartAddress, FxU32 a_EvenOdd,
                             const GrTexInfo* a_Info);
    void grTexDownloadTable(GrChipID_t a_Tmu, GrTexTable_t a_Type, const void* a_Data);
    // Makes the TMU read the chain at a_StartAddress, laid out as the download put it.
    void grTexSource(GrChipID_t a_Tmu, FxU32 a_StartAddress, FxU32 a_EvenOdd, const GrTexInfo* a_Info);
    void grTexCombine(GrChipID_t a_Tmu, GrCombineFunction_t a_RgbFunction, GrCombineFactor_t a_RgbFactor,
                      GrCombineFunction_t a_AlphaFunction, GrCombineFactor_t a_AlphaFactor,
                      FxBool a_RgbInvert, FxBool a_AlphaInvert);
    void guTexCombineFunction(GrChipID_t a_Tmu, GrTextureCombineFnc_t a_Function);
    void grTexClampMode(GrChipID_t a_Tmu, GrTextureClampMode_t a_S, GrTextureClampMode_t a_T);
    void grTexFilterMode(GrChipID_t a_Tmu, GrTextureFilterMode_t a_Minify, GrTextureFilterMode_t a_Magnify);
    void grTexMipMapMode(GrChipID_t a_Tmu, GrMipMapMode_t a_Mode, FxBool a_LodBlend);
    void grTexLodBiasValue(GrChipID_t a_Tmu, float a_Bias);
    void grTexDetailControl(GrChipID_t a_Tmu, int a_LodBias, FxU8 a_DetailScale, float a_DetailMax);

    // Linear frame buffer.
    FxBool grLfbLock(GrLock_t a_Type, GrBuffer_t a_Buffer, GrLfbWriteMode_t a_WriteMode,
                     GrOriginLocation_t a_Origin, FxBool a_PixelPipeline, GrLfbInfo_t* a_Info);
    FxBool grLfbUnlock(GrLock_t a_Type, GrBuffer_t a_Buffer);
    // Copies 16-bit pixels of a buffer; pixels outside the screen read as 0. False
    // when no display is open or the arguments are invalid.
    FxBool grLfbReadRegion(GrBuffer_t a_Buffer, FxU32 a_X, FxU32 a_Y, FxU32 a_Width, FxU32 a_Height,
                           FxU32 a_DestinationStride, void* a_Destination);
    // Pixels written through a write lock of a colour buffer while depth buffering or
    // blending is on take, at the unlock, the depth test and depth write with the
    // constant depth and blending with the constant alpha; a pixel written with the
    // value it had counts as not written.
    void grLfbConstantDepth(FxU16 a_Depth);
    void grLfbConstantAlpha(GrAlpha_t a_Alpha);

    // Drawing into the back buffer. Polygons are convex, drawn as a fan from the first
    // vertex; vertices beyond 16384 pixels from the origin drop the triangle.
    void grDrawTriangle(const GrVertex* a_A, const GrVertex* a_B, const GrVertex* a_C);
    void grDrawLine(const GrVertex* a_A, const GrVertex* a_B);
    void grDrawPolygonVertexList(int a_Count, const GrVertex a_Vertices[]);
}

// The emulated board, a setting of the process.
namespace glide
{

struct EmulatedBoard
{
    int m_BoardCount = 1; // 0: no board; grSstQueryHardware fails.
    GrSstType m_Type = GR_SSTTYPE_VOODOO;
    int m_FrameBufferMegabytes = 4;
    int m_TextureUnits = 2; // 0 to GLIDE_NUM_TMU.
    int m_TextureUnitMegabytes = 4;
    int m_DrawThreads = 0; // Threads drawing bands of rows; 0: the default.
    // Rows per band: 1 interleaves scan lines. Bands of eight draw faster: a worker
    // sets up fewer triangles and reads each texel row once, not once per scan line.
    int m_DrawBandRows = 8;
};

// Read by grGlideInit and grSstQueryHardware; values out of range are clamped.
void SetEmulatedBoard(const EmulatedBoard& a_Board);
EmulatedBoard GetEmulatedBoard();

// For tests: closes the display, forgets every state and restores the default board.
void ResetForTests();

} // namespace glide
