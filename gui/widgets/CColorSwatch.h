#pragma once

#include <QColor>
#include <QWidget>
#include <cstdint>

// The colour preview of the text-style pages: fills the size it was created
// with in the chosen colour.
class CColorSwatch : public QWidget {
    Q_OBJECT
public:
    explicit CColorSwatch(QWidget* parent = nullptr);

    // Places the swatch as a child of `parent` over `rect` and shows it; the
    // rectangle's size is the area it fills from then on.
    bool CreateSwatch(const QRect& rect, QWidget* parent);

    // The colour as the settings keep it, 0x00BBGGRR, or as a QColor.
    void SetColor(std::uint32_t colorRef);
    void SetColor(const QColor& color);
    QColor color() const { return m_color; }
    std::uint32_t colorRef() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color = Qt::white;
    int m_width = 0;
    int m_height = 0;
};
