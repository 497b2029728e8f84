#pragma once

#include <QImage>
#include <QWidget>
#include <filesystem>

// Shows a PNG picture (a prize picture) stretched over the whole control; the
// aspect ratio is not kept. A file that cannot be shown changes nothing: the
// picture shown before stays. Pictures with transparency let the window
// behind the control show through.
class CPngPreview : public QWidget {
    Q_OBJECT
public:
    explicit CPngPreview(QWidget* parent = nullptr);

    // Places the control as a child of `parent` over `rect` and shows it.
    bool CreatePreview(const QRect& rect, QWidget* parent);

    // Decodes the file and shows it at once. Returns false, leaving the
    // previous picture on screen, when the file is not a PNG that can be decoded.
    bool ShowPng(const std::filesystem::path& path);

    // Forgets the picture: the control shows nothing.
    void Clear();

    // The size of the rectangle given at creation.
    QSize creationSize() const { return {m_width, m_height}; }
    // The decoded picture at its own size, and the stretched copy that is painted.
    const QImage& image() const { return m_image; }
    const QImage& viewImage() const { return m_view; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildView();

    int m_width = 0;
    int m_height = 0;
    QImage m_image;
    QImage m_view;
};
