// The background picture loader: any bytes as a JPG, BMP or GIF (or whatever
// Qt's readers take). A picture that loads can be drawn; anything else is
// refused with a text for the operator.
#include "FuzzSupport.h"
#include "imaging/CPicture.h"

#include <QGuiApplication>
#include <QPainter>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // The image readers are plugins, found through the application object.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CPicture picture;
    const Result<> loaded = picture.LoadFromBuffer(reinterpret_cast<const char*>(data), size);
    if (!loaded) {
        FUZZ_CHECK(!loaded.error().empty());
        FUZZ_CHECK(!picture.isLoaded() && picture.width() == 0 && picture.height() == 0);
        return 0;
    }
    FUZZ_CHECK(picture.isLoaded() && picture.width() > 0 && picture.height() > 0);
    QImage target(32, 24, QImage::Format_RGB32);
    QPainter painter(&target);
    FUZZ_CHECK(picture.Render(painter, target.rect()));
    return 0;
}
