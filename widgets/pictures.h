#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QString>

// A diagram from assets/, by its name without extension, at its natural size and sharp at the
// screens' pixel ratio. At a ratio of 1 its pixels come ready drawn from the .pixels file beside
// the SVG: rendering the SVG is the costliest step of start-up, and the tests check that both
// give the same pixels. At other ratios the SVG is rendered.
QPixmap LoadPicture(const QString& name);

// Renders a diagram's SVG once, at its natural size and sharp at the screens' pixel ratio.
QPixmap RenderPicture(const QString& resource);

// The program icon, at the sizes the window system takes a scalable icon in (kIconSizes). At a
// ratio of 1 these come ready drawn as well, which spares start-up the SVG icon engine.
QIcon ProgramIcon();
QIcon RenderedProgramIcon();
inline constexpr int kIconSizes[] = {16, 32, 64, 128};

// A .pixels file: a small header, then the rows of a QImage in its own memory layout. The
// image uses the file's decompressed bytes where they lie.
QImage StoredPixels(const QString& resource);
QByteArray PixelsFileOf(const QImage& image);
