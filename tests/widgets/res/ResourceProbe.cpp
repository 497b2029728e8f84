/*
 * Loads a QImage from a Latin-1 resource path.
 */
#include "ResourceProbe.h"

#include <QString>

QImage LoadResourceImage(const char* path) {
    return QImage(QString::fromLatin1(path));
}
