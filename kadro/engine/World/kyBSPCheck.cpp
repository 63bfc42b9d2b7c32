#include "World/kyBSPCheck.h"

#include "World/kyBSP.h"
#include "World/kyBSPError.h"

bool kyBSP_CheckData(const kyBSP* a_Data)
{
    // Without a header chunk nothing says that this is a world file.
    if (!(a_Data->ChunksRead & (1u << KBSP_CHUNK_HEADER)))
        return KY_BSP_ERROR("kyBSP_CheckData: the file has no header chunk");
    return kyBSPCheck_Tree(a_Data) && kyBSPCheck_Visibility(a_Data) && kyBSPCheck_Faces(a_Data) &&
           kyBSPCheck_Textures(a_Data);
}
