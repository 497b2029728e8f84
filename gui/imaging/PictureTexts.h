#pragma once

#include <QString>

// What picture loading tells the operator when a picture cannot be shown.
namespace PictureTexts {

inline const QString kErrorCaption = QStringLiteral("CPicture Error");
inline const QString kNoMemoryText = QStringLiteral("Can not allocate enough memory\t");
inline const QString kNoInterfaceText = QStringLiteral("IPicture interface is not supported\t");

// `name` is the file's path, or empty for a picture held in memory.
inline QString NotAPicture(const QString& name) {
    return QStringLiteral("%1 is not a picture that can be shown\t")
        .arg(name.isEmpty() ? QStringLiteral("The data") : name);
}

inline QString Damaged(const QString& name) {
    return QStringLiteral("%1 is damaged and can not be shown\t")
        .arg(name.isEmpty() ? QStringLiteral("The picture") : name);
}

} // namespace PictureTexts
