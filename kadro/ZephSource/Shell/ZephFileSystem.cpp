#include "ZephFileSystem.h"

CZephResourceFolderName ZEPH_SOUNDS_FOLDER(CWexFolderName::FOLDER, ".\\Sounds");
CZephResourceFolderName ZEPH_BITMAPS_FOLDER(CWexFolderName::FOLDER, ".\\Bitmaps");
