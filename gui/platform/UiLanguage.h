#pragma once

class QCoreApplication;

// The operator's language for what Qt draws itself: the standard dialogs
// (colours, files, message buttons) in Chinese, from Qt's own translation
// compiled into the program, so the show speaks one language on any system.
namespace UiLanguage {

// Installs the Chinese translation of Qt's own texts into the application.
// False, with the reason on standard error, when it cannot be loaded.
bool installChinese(QCoreApplication& application);

} // namespace UiLanguage
