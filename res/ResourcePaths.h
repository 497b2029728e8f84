#pragma once

// Paths of the pictures compiled into the program (target zanfor_res), for
// QImage / QPixmap / QIcon. A target may name them (zanfor_res_paths) without
// linking the pictures themselves.
namespace ResourcePaths {

// The built-in 1024 x 768 show background, used when image/抽奖背景.jpg is missing.
inline constexpr char kBackground[] = ":/res/background.png";
// The wide form of the built-in background, for a show that fills its screen:
// the scene's 1024 x 768 pixels lie in the middle of a field that reaches
// from kWideBackgroundScene{Left,Top} over kWideBackgroundScene{Width,Height}
// scene pixels, drawn at kWideBackgroundPixelsPerScenePixel image pixels each
// (tools/asset-painter draws it so).
inline constexpr char kWideBackground[] = ":/res/background-wide.png";
inline constexpr int kWideBackgroundSceneLeft = -512;
inline constexpr int kWideBackgroundSceneTop = -64;
inline constexpr int kWideBackgroundSceneWidth = 2048;
inline constexpr int kWideBackgroundSceneHeight = 896;
inline constexpr int kWideBackgroundPixelsPerScenePixel = 2;
// The 531 x 449 splash picture.
inline constexpr char kSplash[] = ":/res/splash.png";
// The window icon, 256 x 256 with alpha.
inline constexpr char kIcon[] = ":/res/icon.png";
// The 15 x 12 mark drawn before TrueType font names; white is its mask colour.
inline constexpr char kTrueTypeMark[] = ":/res/truetype-mark.png";

} // namespace ResourcePaths
