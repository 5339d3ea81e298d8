#pragma once

#include <QPixmap>
#include <QString>

// Renders a diagram once, at its natural size and sharp at the screens' pixel ratio.
QPixmap RenderPicture(const QString& resource);
