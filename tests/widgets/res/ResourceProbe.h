#pragma once

#include <QImage>

// Loads a compiled-in picture from inside a static library, the way the
// program's GUI libraries do.
QImage LoadResourceImage(const char* path);
