#include "World/kyLightStyle.h"

namespace
{
// A letter's value is its distance from the one before 'a'.
constexpr int MODULE_LetterBase = 96;
// Intensity of a letter value, x 256: 'a' gives 9, 'z' 246.
constexpr float MODULE_IntensityScale = 0.037037037f * 256.0f;

void Update(kyLightStyle* a_Style)
{
    ++a_Style->Pos;
    if (a_Style->Pos >= KY_LIGHTSTYLE_TEXT_SIZE || a_Style->Text[a_Style->Pos] == '\0')
        a_Style->Pos = 0;
    const int value = static_cast<signed char>(a_Style->Text[a_Style->Pos]) - MODULE_LetterBase;
    a_Style->Intensity = static_cast<int32_t>(static_cast<float>(value) * MODULE_IntensityScale);
    // An empty text never matches its stored byte: it reports a change at every update.
    a_Style->Changed = a_Style->LastValue != value ? 1 : 0;
    a_Style->LastValue = static_cast<uint8_t>(value);
}
} // namespace

void kyLightStyle_Update(kyLightStyle* a_Styles, int a_Count)
{
    for (int i = 0; i < a_Count; ++i)
        Update(&a_Styles[i]);
}
