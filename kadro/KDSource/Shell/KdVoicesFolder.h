#pragma once
// The folder of the spoken samples: Folders/VoicesFolder of the default settings file,
// read on the first call and kept for the run.

#include <string>

std::string KdGetVoicesFolder();
