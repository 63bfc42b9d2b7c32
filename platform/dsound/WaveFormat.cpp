/*
 * Accepts a format only if tag, channels, bits, rate and block alignment each pass; 2 channels of
 * 16 bits, for example, need an alignment of 4.
 */
#include "dsound/WaveFormat.h"

namespace dsound
{
bool IsPlayableFormat(const WAVEFORMATEX& a_Format)
{
    const bool sizesKnown = (a_Format.nChannels == 1 || a_Format.nChannels == 2) &&
                            (a_Format.wBitsPerSample == 8 || a_Format.wBitsPerSample == 16);
    return a_Format.wFormatTag == WAVE_FORMAT_PCM && sizesKnown &&
           a_Format.nSamplesPerSec >= DSBFREQUENCY_MIN && a_Format.nSamplesPerSec <= DSBFREQUENCY_MAX &&
           a_Format.nBlockAlign == a_Format.nChannels * a_Format.wBitsPerSample / 8;
}
} // namespace dsound
