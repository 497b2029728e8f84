// Qt 6.4.2 built without Direct2D leaves this function out of its Gui
// library, while its Windows platform plugin still links the DirectWrite font
// database that calls it. That database is only used when the program is
// started with -platform windows:fontengine=directwrite; the show uses the
// default one. Here it finds no face, as Qt's own function does when
// DirectWrite has no factory.
#include <QtGui/private/qwindowsfontdatabasebase_p.h>

IDWriteFontFace* QWindowsFontDatabaseBase::createDirectWriteFace(const QByteArray&) const {
    return nullptr;
}
