#pragma once
// The help of a control: the topic of the nearest control, from the control itself up
// its parents, that has a help context.

#include "vcl/Control.h"

// Shows that topic through the application's help file; false when no control up the
// parents has a help context.
bool ShowNearestHelpContext(vcl::TControl& a_Control);
