#pragma once

#include <QFont>
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <optional>
#include <string>
#include <vector>

// The winners list at the end of the show: large yellow lines float up a red
// field, one frame every 75 ms. A line is drawn while its top is below the top
// edge; when the last line's top reaches the top edge the list starts again
// from the bottom edge.
//
// Each frame is drawn into an image that the paint copies in one go. Every
// line's glyphs are rasterised once and then only copied, so a frame costs a
// fill and a few image copies.
class CTextScroller : public QWidget {
    Q_OBJECT
public:
    static constexpr int kFramePeriodMs = 75;
    // The cell height of the text, which is also the distance between lines,
    // unless the show scales it.
    static constexpr int kLineHeight = 40;
    static constexpr int kInitialScrollStep = 2;

    // Makes and binds the control over `geometry`: starts the text at the bottom
    // edge, renders the first frame and starts the frame timer. The control
    // animates from here on, shown or hidden; hidden, only the text moves.
    CTextScroller(const QRect& geometry, QWidget* parent = nullptr);

    // The cell height of the text and the distance between lines, for a
    // show scaled to its screen; the lines are drawn again at that size.
    void SetLineHeight(int pixels);
    int lineHeight() const { return m_lineHeight; }

    // Pixels the text moves up per frame.
    void SetScrollStep(int step) { m_scrollStep = step; }
    int scrollStep() const { return m_scrollStep; }

    // The lines to show, GBK text; line ends are not shown.
    void SetLines(std::vector<std::string> lines);
    const std::vector<std::string>& lines() const { return m_lines; }

    // The frame timer.
    void Start();
    void Stop();
    bool isRunning() const { return m_timer.isActive(); }

    // Draws one frame at the current text position, then moves the text up by
    // the scroll step. The timer calls this; tests may call it directly.
    void RenderFrame();
    const QImage& frame() const { return m_frame; }
    // The y of the first line's top, in client pixels.
    int textPosition() const { return m_textPosition; }
    const QFont& lineFont() const { return m_font; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void onFrameTimer();
    // The frame at the current text position.
    void drawFrame();
    // One step up, or back to the bottom edge once the list has gone.
    void advance();
    struct RenderedLine {
        QImage glyphs; // yellow text on transparency, with a margin on each side
        int width = 0; // the advance width the line is centred by
    };
    const RenderedLine& renderedLine(std::size_t index);

    int m_scrollStep = kInitialScrollStep;
    int m_lineHeight = kLineHeight;
    int m_textPosition = 0;
    QFont m_font;
    int m_glyphTop = 0; // top of a line's glyph image relative to its cell top
    QImage m_frame;
    std::vector<std::string> m_lines;
    std::vector<std::optional<RenderedLine>> m_rendered;
    QTimer m_timer;
};
