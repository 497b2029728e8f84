#pragma once

#include <QImage>
#include <QString>

// The large festive pictures: the built-in show background, the optional
// full-screen background and the splash.
class BackdropPainter {
public:
    // 1024 x 768, calm where the template puts the main title (140,15 750x70),
    // the prompt (210,140 490x50), six list rows (250,240 410 wide, 45 high),
    // the footer line (10,690)-(1000,768) and the prize picture (bottom centre).
    QImage showBackground() const;
    // The wide form of the built-in background, for a show that fills a screen
    // of any shape: the same scene (plates under the main title and the list,
    // light where the prize picture stands) in the middle of a field that
    // reaches kWideLeft .. kWideLeft + kWideWidth across and kWideTop ..
    // kWideTop + kWideHeight down, in the scene's 1024 x 768 pixels. That
    // covers screens from 8:7 to 21:9 and beyond; the show crops it to the
    // screen's shape. Drawn at kWidePixelsPerScenePixel image pixels per scene
    // pixel, so a 4K screen scales it up only a little. No frame: its edges
    // are never seen whole.
    static constexpr int kWideLeft = -512;
    static constexpr int kWideTop = -64;
    static constexpr int kWideWidth = 2048;
    static constexpr int kWideHeight = 896;
    static constexpr int kWidePixelsPerScenePixel = 2;
    QImage wideShowBackground() const;
    // 1920 x 1080, stretched to the screen; ornaments kept to the edges.
    QImage fullScreenBackground() const;
    // 531 x 449 with the name and a Chinese line; a null image (and a message
    // in error) when the fonts of the setup script are missing.
    QImage splash(QString& error) const;
};
