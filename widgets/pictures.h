#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QString>

// A diagram from assets/, by its name without extension, at its natural size and sharp at the
// screens' pixel ratio. At a ratio of 1 its pixels come ready drawn from the .pixels file beside
// the SVG: rendering the SVG is the costliest step of start-up, and the tests check that both
// give the same pixels. At other ratios the SVG is rendered; a build without Qt SVG (Windows)
// takes the pixels drawn ahead for the nearest larger of kStoredScales instead.
QPixmap LoadPicture(const QString& name);

// The program icon, at the sizes the window system takes a scalable icon in (kIconSizes). At a
// ratio of 1 these come ready drawn as well, which spares start-up the SVG icon engine. Without
// Qt SVG it is drawn ahead at kScaledIconSizes too, so that every scale finds a sharp size.
QIcon ProgramIcon();
inline constexpr int kIconSizes[] = {16, 32, 64, 128};
inline constexpr int kScaledIconSizes[] = {20, 24, 40, 48, 256};

#if TUNARA_HAS_SVG
// Renders a diagram's SVG once, at its natural size and sharp at the screens' pixel ratio, or
// at the ratio given.
QPixmap RenderPicture(const QString& resource);
QPixmap RenderPicture(const QString& resource, qreal ratio);
QIcon RenderedProgramIcon();
#endif

// The scale factors, in percent, that Windows offers and the diagrams are drawn ahead at.
inline constexpr int kStoredScales[] = {100, 125, 150, 200};
// The stored scale that serves a pixel ratio: the nearest larger one, else the largest, so that
// a picture is only ever scaled down.
int StoredScaleFor(qreal ratio);
// A diagram drawn ahead at one of kStoredScales, at its natural size in device-independent
// pixels; null when the build stores it at 100 % only.
QPixmap StoredPicture(const QString& name, int scale);
QString StoredPictureResource(const QString& name, int scale);

// A .pixels file: a small header, then the rows of a QImage in its own memory layout. The
// image uses the file's decompressed bytes where they lie.
QImage StoredPixels(const QString& resource);
QByteArray PixelsFileOf(const QImage& image);
