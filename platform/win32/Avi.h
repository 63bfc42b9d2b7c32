#pragma once
// The video calls of the movie files: an AVI file opened from the game folder, its
// streams and their information, and the frames of uncompressed video streams as
// packed device-independent bitmaps. Every call answers AVIERR_OK (0) or an error.

#include "win32/GdiBitmap.h"
#include "win32/Rect.h"

using HRESULT = int32_t;
using ULONG = uint32_t;

struct AVIFILE__;
using PAVIFILE = AVIFILE__*;
struct AVISTREAM__;
using PAVISTREAM = AVISTREAM__*;
struct GETFRAME__;
using PGETFRAME = GETFRAME__*;

constexpr HRESULT AVIERR_OK = 0;
constexpr HRESULT AVIERR_FILEOPEN = static_cast<HRESULT>(0x80044074);
constexpr HRESULT AVIERR_BADFORMAT = static_cast<HRESULT>(0x80044066);
constexpr HRESULT AVIERR_NODATA = static_cast<HRESULT>(0x80044071);
constexpr HRESULT AVIERR_BADPARAM = static_cast<HRESULT>(0x8004406A);
constexpr UINT OF_READ = 0;

constexpr DWORD mmioFOURCC(char a_A, char a_B, char a_C, char a_D)
{
    return static_cast<DWORD>(static_cast<BYTE>(a_A)) | (static_cast<DWORD>(static_cast<BYTE>(a_B)) << 8) |
           (static_cast<DWORD>(static_cast<BYTE>(a_C)) << 16) |
           (static_cast<DWORD>(static_cast<BYTE>(a_D)) << 24);
}
constexpr DWORD streamtypeVIDEO = mmioFOURCC('v', 'i', 'd', 's');
constexpr DWORD streamtypeAUDIO = mmioFOURCC('a', 'u', 'd', 's');

struct AVISTREAMINFOA
{
    DWORD fccType;
    DWORD fccHandler;
    DWORD dwFlags;
    DWORD dwCaps;
    WORD wPriority;
    WORD wLanguage;
    DWORD dwScale;
    DWORD dwRate; // dwRate / dwScale samples per second
    DWORD dwStart;
    DWORD dwLength;
    DWORD dwInitialFrames;
    DWORD dwSuggestedBufferSize;
    DWORD dwQuality;
    DWORD dwSampleSize;
    RECT rcFrame;
    DWORD dwEditCount;
    DWORD dwFormatChangeCount;
    char szName[64];
};

void AVIFileInit();
void AVIFileExit();
// Reads the whole file; AVIERR_FILEOPEN when it cannot be read, AVIERR_BADFORMAT when
// it is no AVI file. Only OF_READ is offered.
HRESULT AVIFileOpenA(PAVIFILE* a_File, LPCSTR a_FileName, UINT a_Mode, void* a_Handler);
// The a_Number-th (from 0) stream of type a_Type (0: of any type); AVIERR_NODATA when none.
HRESULT AVIFileGetStream(PAVIFILE a_File, PAVISTREAM* a_Stream, DWORD a_Type, LONG a_Number);
// Each returns the references left.
ULONG AVIFileRelease(PAVIFILE a_File);
ULONG AVIStreamRelease(PAVISTREAM a_Stream);
HRESULT AVIStreamInfoA(PAVISTREAM a_Stream, AVISTREAMINFOA* a_Info, LONG a_Size);
LONG AVIStreamStart(PAVISTREAM a_Stream);
LONG AVIStreamLength(PAVISTREAM a_Stream);
// A frame reader for an uncompressed video stream of 8, 16, 24 or 32 bits whose
// format is offered in its own form (a_Wanted null); null for anything else.
PGETFRAME AVIStreamGetFrameOpen(PAVISTREAM a_Stream, const BITMAPINFOHEADER* a_Wanted);
// The frame at a_Position as a packed bitmap (header, colour table, pixels) that stays
// valid until the next call or the close; null outside the stream or for a frame
// whose data is short.
LPVOID AVIStreamGetFrame(PGETFRAME a_Frames, LONG a_Position);
HRESULT AVIStreamGetFrameClose(PGETFRAME a_Frames);
