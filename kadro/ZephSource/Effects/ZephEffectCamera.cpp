/*
 * Looks up the current camera on each call and returns its transform by reference, not as a copy.
 */
#include "ZephEffectCamera.h"

#include "WexAssert.h"
#include "ZephCamera.h"
#include "ZephEngine.h"

#include "Camera/kyCamera.h"

const kyXForm3d& ZephEffectCameraXForm()
{
    const CZephEngine::CameraPointer camera = CZephEngine::Instance()->GetCurrentCamera();
    const kyXForm3d* CameraXf = kyCamera_GetWorldXForm(camera->GetCamera());
    WEXASSERT(CameraXf != 0);
    return *CameraXf;
}
