#pragma once

// Paths of the pictures compiled into the program (target zanfor_res), for
// QImage / QPixmap / QIcon.
namespace ResourcePaths {

// The built-in 1024 x 768 show background, used when image/抽奖背景.jpg is missing.
extern const char* const kBackground;
// The 531 x 449 splash picture.
extern const char* const kSplash;
// The window icon, 256 x 256 with alpha.
extern const char* const kIcon;
// The 15 x 12 mark drawn before TrueType font names; white is its mask colour.
extern const char* const kTrueTypeMark;

} // namespace ResourcePaths
