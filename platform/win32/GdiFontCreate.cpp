/*
 * Makes a font handle: the face name and weight choose a file, OpenFont supplies the record for
 * it, and the object table takes the object that holds it. A weight or height out of range, or a
 * font that does not open, gives null.
 */
#include "win32/GdiText.h"

#include "win32/GdiFaces.h"
#include "win32/GdiFreeType.h"
#include "win32/GdiObjects.h"

#include <string>

namespace
{
// A face name holds at most 31 characters; the rest is not read.
constexpr size_t kFaceNameLength = 31;
constexpr int kMaximumWeight = 1000;
// Larger heights are refused rather than rendered.
constexpr int kMaximumHeight = 16384;
} // namespace

HFONT CreateFontA(int a_Height, int, int, int, int a_Weight, DWORD, DWORD, DWORD, DWORD, DWORD, DWORD,
                  DWORD a_Quality, DWORD, LPCSTR a_FaceName)
{
    if (a_Weight < 0 || a_Weight > kMaximumWeight || a_Height < -kMaximumHeight || a_Height > kMaximumHeight)
    {
        return nullptr;
    }
    std::string faceName;
    if (a_FaceName != nullptr)
    {
        faceName.assign(a_FaceName, strnlen(a_FaceName, kFaceNameLength));
    }
    win32::gdi::Object font(win32::gdi::ObjectKind::Font);
    // The height keeps its sign, because OpenFont reads negative values as character height and
    // positive ones as cell height.
    font.Font = win32::gdi::OpenFont(win32::gdi::FaceFile(faceName.c_str(), a_Weight), a_Height,
                                     a_Quality != NONANTIALIASED_QUALITY);
    if (font.Font == nullptr)
    {
        return nullptr;
    }
    return win32::gdi::AddObject(std::move(font));
}
