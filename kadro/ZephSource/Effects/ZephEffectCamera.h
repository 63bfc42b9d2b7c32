#pragma once
// The view the effects draw for: the world transform of the engine wrapper's current
// camera, whose translation is the eye and whose forward is the viewing direction.

#include "Engine/kyXForm3d.h"

// Asserts that there is a current camera with an engine camera and a transform.
const kyXForm3d& ZephEffectCameraXForm();
