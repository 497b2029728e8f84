/*
 * Qt resource paths of the built-in background, splash, icon and TrueType mark pictures.
 */
#include "ResourcePaths.h"

namespace ResourcePaths {

const char* const kBackground = ":/res/background.png";
const char* const kSplash = ":/res/splash.png";
const char* const kIcon = ":/res/icon.png";
const char* const kTrueTypeMark = ":/res/truetype-mark.png";

} // namespace ResourcePaths
