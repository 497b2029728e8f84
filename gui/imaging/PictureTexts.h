#pragma once

#include <QString>

// What picture loading tells the operator when a picture cannot be shown.
namespace PictureTexts {

inline const QString kErrorCaption = QStringLiteral("图片错误");
inline const QString kNoMemoryText = QStringLiteral("图片太大，内存不足，无法显示。");
inline const QString kNoInterfaceText =
    QStringLiteral("程序缺少读取这种图片格式的组件，无法显示这张图片。");

// `name` is the file's path, or empty for a picture held in memory.
inline QString NotAPicture(const QString& name) {
    return name.isEmpty() ? QStringLiteral("这些数据不是可以显示的图片。")
                          : QStringLiteral("%1 不是可以显示的图片。").arg(name);
}

inline QString Damaged(const QString& name) {
    return name.isEmpty() ? QStringLiteral("图片已损坏，无法显示。")
                          : QStringLiteral("%1 已损坏，无法显示。").arg(name);
}

// The file could not be read; `reason` names the file and why (ErrorTexts::Reason).
inline QString Unreadable(const QString& reason) {
    return QStringLiteral("图片无法读取：%1。").arg(reason);
}

} // namespace PictureTexts
