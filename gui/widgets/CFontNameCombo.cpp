/*
 * Draws the font-family drop-down. A delegate paints each row in the combo's preview mode, putting
 * a mark loaded from a resource picture before families flagged as scalable. Fill gathers the
 * settings-file names and the non-private installed families, sorts them, and loads them with
 * their flag in kScalableRole while signals are blocked, then reselects m_currentName. The
 * delegate reads the combo's mode, height, sample text, colour and known-family set on every
 * paint, so setter changes show on the next repaint. showPopup widens the list only for the sample
 * modes, which must load every font to measure it.
 */
#include "widgets/CFontNameCombo.h"

#include "platform/FontSetup.h"

#include "ResourcePaths.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QBitmap>
#include <QFontDatabase>
#include <QListView>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <algorithm>

namespace {

constexpr int kMarkLeft = 5;
constexpr int kMarkTop = 4;
constexpr int kTextGap = 10; // between the mark's column and the text

// Builds the face for a row's own-font text at the combo's pixel height; showPopup measures with
// the same face, so measured widths match drawn ones.
QFont rowFont(const QString& family, int pixelHeight) {
    QFont font(family);
    font.setPixelSize(pixelHeight);
    font.setWeight(QFont::Normal);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

} // namespace

// Draws one row as the preview mode asks. Rows are all one height, which lets
// the list view skip measuring the rows out of sight.
class CFontNameCombo::RowDelegate : public QStyledItemDelegate {
public:
    explicit RowDelegate(CFontNameCombo& combo) : QStyledItemDelegate(&combo), m_combo(combo) {}

    // The height never depends on the index: a font height of 16 gives 20-pixel rows, which is
    // what setUniformItemSizes in the constructor relies on.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        return {option.rect.width(), m_combo.fontHeight() + 4};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        painter->save();
        const QRect row = option.rect;
        const bool selected = option.state & QStyle::State_Selected;
        const QPalette& palette = option.palette;
        painter->fillRect(row, selected ? palette.highlight() : palette.base());
        const QColor textColour =
            selected ? palette.highlightedText().color() : palette.text().color();

        // Text starts kMarkWidth + kTextGap = 25 pixels in whether or not the mark is drawn, so
        // names of scalable and other families line up.
        if (index.data(kScalableRole).toBool()) {
            painter->drawPixmap(row.left() + kMarkLeft, row.top() + kMarkTop, m_combo.mark());
        }
        const QString name = index.data(Qt::DisplayRole).toString();
        QRect text = row.adjusted(kMarkWidth + kTextGap, 0, 0, 0);
        const PreviewMode mode = m_combo.previewMode();
        if (mode == PreviewMode::NameInDialogFont) {
            painter->setPen(textColour);
            painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, name);
        } else if (m_combo.canCreate(name)) {
            const QFont own = rowFont(name, m_combo.fontHeight());
            const QString sample = m_combo.sampleText();
            const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
            // Each part is drawn into what is left of the rectangle, whose left edge then moves
            // past the drawn text plus kTextGap, so a second part follows the first.
            auto drawPart = [&](const QFont& font, const QColor& colour, const QString& part) {
                painter->setFont(font);
                painter->setPen(colour);
                QRect used;
                painter->drawText(text, flags, part, &used);
                text.setLeft(used.right() + kTextGap);
            };
            // On a selected row the sample takes the highlighted-text colour, keeping it readable
            // against the highlight.
            const QColor sampleColour = selected ? textColour : m_combo.sampleColor();
            switch (mode) {
            case PreviewMode::NameInOwnFont:
                drawPart(own, textColour, name);
                break;
            case PreviewMode::NameThenSample:
                drawPart(option.font, textColour, name);
                drawPart(own, sampleColour, sample);
                break;
            case PreviewMode::SampleThenName:
                drawPart(own, sampleColour, sample);
                drawPart(option.font, textColour, name);
                break;
            case PreviewMode::SampleOnly:
                drawPart(own, sampleColour, sample);
                break;
            case PreviewMode::NameInDialogFont:
                break;
            }
        }
        if (option.state & QStyle::State_HasFocus) {
            QStyleOptionFocusRect focus;
            focus.rect = row;
            focus.palette = palette;
            focus.state = option.state;
            QApplication::style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter);
        }
        painter->restore();
    }

private:
    CFontNameCombo& m_combo;
};

CFontNameCombo::CFontNameCombo(QWidget* parent) : QComboBox(parent) {
    QPixmap mark = QPixmap::fromImage(QImage(QString::fromUtf8(ResourcePaths::kTrueTypeMark)));
    // White pixels become transparent; the mask is built only when the picture loaded.
    if (!mark.isNull()) {
        mark.setMask(mark.createMaskFromColor(Qt::white));
    }
    m_mark = mark;

    // A list view of uniform rows draws and lays out only what is in sight.
    auto* view = new QListView(this);
    view->setUniformItemSizes(true);
    view->setLayoutMode(QListView::Batched);
    setView(view);
    setItemDelegate(new RowDelegate(*this));
    setMaxVisibleItems(12);
    // Measuring every family name for the combo's width would load each font.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(12);
}

void CFontNameCombo::Fill() {
    QList<QPair<QString, bool>> families;
    const QStringList installed = QFontDatabase::families();
    families.reserve(installed.size());
    // The names settings files use (黑体, 宋体 …), drawn by the fonts standing in for them.
    for (const QString& windowsName : FontSetup::windowsNames()) {
        // These names are always flagged scalable, whatever faces stand in for them.
        families.append({windowsName, true});
    }
    for (const QString& family : installed) {
        // Private families are left out of the list.
        if (QFontDatabase::isPrivateFamily(family)) {
            continue;
        }
        families.append({family, QFontDatabase::isSmoothlyScalable(family)});
    }
    Fill(families);
}

void CFontNameCombo::Fill(const QList<QPair<QString, bool>>& families) {
    // The sort works on a copy, so the caller's list keeps its order.
    QList<QPair<QString, bool>> sorted = families;
    std::sort(sorted.begin(), sorted.end(),
              [](const auto& a, const auto& b) { return a.first.localeAwareCompare(b.first) < 0; });

    // Blocking signals keeps clear and addItem from emitting index changes.
    const QSignalBlocker quiet(this); // filling is not the operator choosing
    clear();
    m_installed.clear();
    // The known set comes from the font database and the settings names, not from `families`, so a
    // passed-in family absent from both shows a row without text.
    const QStringList known = QFontDatabase::families() + FontSetup::windowsNames();
    for (const QString& family : known) {
        m_installed.insert(family);
    }
    for (const auto& [family, scalable] : sorted) {
        addItem(family);
        setItemData(count() - 1, scalable, kScalableRole);
    }
    // A name not found gives -1, which leaves nothing selected.
    setCurrentIndex(findText(m_currentName, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void CFontNameCombo::showPopup() {
    // The sample modes need the list as wide as its widest row; measuring
    // means loading every font, which only these modes pay for.
    int minimum = style()->pixelMetric(QStyle::PM_ScrollBarExtent) + kMarkWidth;
    if (m_mode != PreviewMode::NameInOwnFont && m_mode != PreviewMode::NameInDialogFont) {
        int widestName = 0;
        int widestSample = 0;
        const QFontMetrics dialog(font());
        for (int i = 0; i < count(); ++i) {
            widestName = std::max(widestName, dialog.horizontalAdvance(itemText(i)));
            const QFontMetrics own(rowFont(itemText(i), m_fontHeight));
            widestSample = std::max(widestSample, own.horizontalAdvance(m_sample));
        }
        // Example: names up to 120 and samples up to 200 pixels wide give 120 + 200 + 35 = 355
        // pixels on top of the scroll bar and mark, while SampleOnly adds just 200.
        minimum +=
            m_mode == PreviewMode::SampleOnly ? widestSample : widestName + widestSample + 35;
    }
    // The width is set before the base popup opens, so the popup is sized with it.
    view()->setMinimumWidth(minimum);
    QComboBox::showPopup();
}
