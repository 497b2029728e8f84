/*
 * Builds the About page: a single label shows the splash picture from the resources, centred in a
 * sunken styled frame that the vertical layout stretches over the page.
 */
#include "sheet/CPpInfo.h"

#include "ResourcePaths.h"

#include <QLabel>
#include <QVBoxLayout>

CPpInfo::CPpInfo(QWidget* parent) : SheetPage(parent) {
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("aboutPicture"));
    picture->setPixmap(QPixmap(QString::fromUtf8(ResourcePaths::kSplash)));
    picture->setAlignment(Qt::AlignCenter);
    picture->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(picture);
}
