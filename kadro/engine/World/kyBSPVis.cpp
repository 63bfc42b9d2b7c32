// Visibility in a world file: clusters with their rows of visibility bits, areas and the
// portals between them.
#include "World/kyBSPCheck.h"
#include "World/kyBSPDecode.h"
#include "World/kyBSPError.h"

// Reads cluster, area and area portal records out of their raw bytes, then checks that the
// references between them hold. The decoders copy the fields without judging them, so a bad offset
// or index stays in the arrays until kyBSPCheck_Visibility has gone over them. That check ends at
// the first fault it meets.
void kyBSP_DecodeCluster(const uint8_t* a_Record, KBSP_Cluster* a_Cluster)
{
    a_Cluster->VisOffset = kyBSPBytes_I32(a_Record, 0);
}

// The count comes first in the record and the index of the first portal second, four bytes further
// on.
void kyBSP_DecodeArea(const uint8_t* a_Record, KBSP_Area* a_Area)
{
    a_Area->NumAreaPortals = kyBSPBytes_I32(a_Record, 0);
    a_Area->FirstAreaPortal = kyBSPBytes_I32(a_Record, 4);
}

void kyBSP_DecodeAreaPortal(const uint8_t* a_Record, KBSP_AreaPortal* a_Portal)
{
    a_Portal->ModelNum = kyBSPBytes_I32(a_Record, 0);
    a_Portal->Area = kyBSPBytes_I32(a_Record, 4);
}

bool kyBSPCheck_Visibility(const kyBSP* a_Data)
{
    // A cluster's row holds one bit for every cluster of the file.
    const int32_t rowBytes = (a_Data->NumClusters + 7) / 8;
    for (int32_t i = 0; i < a_Data->NumClusters; ++i)
    {
        const int32_t offset = a_Data->Clusters[i].VisOffset;
        // An offset of -1 passes without a row; any other needs room for a whole one. With 10
        // clusters a row takes (10 + 7) / 8 = 2 bytes.
        if (offset != -1 && !kyBSPCheck_Range(offset, rowBytes, a_Data->VisDataSize))
            return KY_BSP_ERROR(
                "kyBSP_CheckData: a cluster's visibility bits lie outside the visibility data");
    }
    if (a_Data->NumAreas > KBSP_MAX_AREAS)
        return KY_BSP_ERROR("kyBSP_CheckData: more areas than a world holds");
    for (int32_t i = 0; i < a_Data->NumAreas; ++i)
    {
        const KBSP_Area& area = a_Data->Areas[i];
        if (!kyBSPCheck_Range(area.FirstAreaPortal, area.NumAreaPortals, a_Data->NumAreaPortals))
            return KY_BSP_ERROR("kyBSP_CheckData: an area's portals lie outside the area portals");
    }
    for (int32_t i = 0; i < a_Data->NumAreaPortals; ++i)
    {
        const KBSP_AreaPortal& portal = a_Data->AreaPortals[i];
        // Both references must hold, as either one is used as an index into its own array.
        if (!kyBSPCheck_Index(portal.ModelNum, a_Data->NumModels) ||
            !kyBSPCheck_Index(portal.Area, a_Data->NumAreas))
            return KY_BSP_ERROR(
                "kyBSP_CheckData: an area portal names a model or area that is not in the file");
    }
    return true;
}
