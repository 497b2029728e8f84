#pragma once

#include <QColor>
#include <QComboBox>
#include <QPixmap>
#include <QSet>
#include <QStringList>

// A drop-down list of the installed font families, sorted, each row able to
// show the family in its own face, with a small mark before scalable
// (TrueType-like) families. Only the rows in sight are drawn, and every row
// has the same height, so the list opens at once even with hundreds of fonts.
class CFontNameCombo : public QComboBox {
    Q_OBJECT
public:
    // How a row is drawn.
    enum class PreviewMode {
        NameInOwnFont = 0,    // the name in that font
        NameInDialogFont = 1, // the name in the combo's own font
        NameThenSample = 2,   // the name, then the sample text in that font
        SampleThenName = 3,   // the sample text in that font, then the name
        SampleOnly = 4,       // the sample text in that font
    };
    // Item data role holding whether the family is scalable.
    static constexpr int kScalableRole = Qt::UserRole + 1;
    static constexpr int kMarkWidth = 15;

    explicit CFontNameCombo(QWidget* parent = nullptr);

    void SetPreviewMode(PreviewMode mode) { m_mode = mode; }
    PreviewMode previewMode() const { return m_mode; }
    void SetSampleText(const QString& text) { m_sample = text; }
    QString sampleText() const { return m_sample; }
    void SetSampleColor(const QColor& color) { m_sampleColor = color; }
    QColor sampleColor() const { return m_sampleColor; }
    // Pixel height of the fonts rows are drawn in; a row is 4 pixels taller.
    void SetFontHeight(int pixels) { m_fontHeight = pixels; }
    int fontHeight() const { return m_fontHeight; }
    // The name selected when the list is filled.
    void SetCurrentFontName(const QString& name) { m_currentName = name; }

    // Fills the list with the installed families and selects the current font
    // name, or nothing when it is not among them.
    void Fill();
    // The same with a given set of families (name and whether scalable).
    void Fill(const QList<QPair<QString, bool>>& families);

    // Whether a family can be drawn in its own face; a row of a family that
    // cannot shows no name.
    bool canCreate(const QString& family) const { return m_installed.contains(family); }
    const QPixmap& mark() const { return m_mark; }

    void showPopup() override;

private:
    class RowDelegate;

    QString m_sample = QStringLiteral("abcdeABCDE你好");
    QString m_currentName;
    QColor m_sampleColor{60, 0, 0};
    PreviewMode m_mode = PreviewMode::NameThenSample;
    int m_fontHeight = 16;
    QPixmap m_mark;
    QSet<QString> m_installed;
};
