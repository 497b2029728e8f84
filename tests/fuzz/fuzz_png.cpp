// The PNG loader: any bytes as a prize picture. A picture that loads has the
// size it claims and within the bounds, with four bytes per pixel; anything
// else is refused without a crash, a hang or a huge allocation.
#include "FuzzSupport.h"
#include "imaging/CPngImage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path file =
        FuzzSupport::WriteScratchFile("prize.png", FuzzSupport::AsText(data, size));
    CPngImage png;
    if (!png.Load(file)) {
        FUZZ_CHECK(!png.isLoaded() && png.pixels().empty());
        return 0;
    }
    FUZZ_CHECK(png.width() > 0 && png.height() > 0);
    FUZZ_CHECK(static_cast<std::uint32_t>(png.width()) <= CPngImage::kMaxSide);
    FUZZ_CHECK(static_cast<std::uint32_t>(png.height()) <= CPngImage::kMaxSide);
    FUZZ_CHECK(png.pixels().size() == std::size_t(png.width()) * png.height() * 4);
    const QImage image = png.toQImage();
    FUZZ_CHECK(image.width() == png.width() && image.height() == png.height());
    return 0;
}
