#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>

// A Windows icon file (.ico) holding the images, one entry each: the program file's icon and
// the installer's. Images up to 255 pixels a side are stored as 32-bit bitmaps, which every
// reader takes; larger ones as PNG, as Windows expects for 256 pixels.
QByteArray IconFileOf(const QList<QImage>& images);
