#pragma once
// The font files behind face names: every face name maps to the nearest installed
// DejaVu face, monospaced, serif or sans, regular or bold.

#include <string>

namespace win32::gdi
{
enum class FaceFamily
{
    Sans,
    Serif,
    Mono
};

// Letter case is ignored; a null or unknown name is sans.
FaceFamily FamilyOfFaceName(const char* a_FaceName);
// The font file for a face name and weight (bold from 600 on).
std::string FaceFile(const char* a_FaceName, int a_Weight);
} // namespace win32::gdi
