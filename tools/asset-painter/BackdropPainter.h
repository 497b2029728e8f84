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
    // 1920 x 1080, stretched to the screen; ornaments kept to the edges.
    QImage fullScreenBackground() const;
    // 531 x 449 with the name and a Chinese line; a null image (and a message
    // in error) when the fonts of the setup script are missing.
    QImage splash(QString& error) const;
};
