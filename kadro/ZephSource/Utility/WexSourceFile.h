#pragma once
// Source file names as the logs give them.

// a_File, a source file name from __FILE__, relative to the source root: without the
// folders of the machine that compiled it, or the climb ("../") out of a build folder.
const char* WexSourceFileName(const char* a_File);
