#include "ZephSmokeParticle.h"

// No sprite particles exist yet: the puff is left out.
void ZephEmitSmokeParticle(const kyVec3d& /*a_Position*/, const CWexRCPointer<CZephSubLevel>& /*a_SubLevel*/,
                           const kyVec3d* /*a_Direction*/, float /*a_SizeFactor*/, float /*a_LifeFactor*/)
{
}
