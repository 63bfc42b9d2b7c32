#pragma once
// Screen shots of the headless host's presented frames, for a person to look at.

#include "host/HeadlessHost.h"

#include <filesystem>

namespace zeph_testing
{
// Writes the frame as an 8-bit RGB PNG file; false when it cannot be written.
bool WriteFramePng(const host::HeadlessHost::Frame& a_Frame, const std::filesystem::path& a_Path);
} // namespace zeph_testing
