#include "app/pictures.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

QPixmap RenderPicture(const QString& resource) {
    QSvgRenderer renderer(resource);
    const qreal ratio = qGuiApp->devicePixelRatio();
    // The diagrams are opaque: without an alpha channel nothing checks for one later.
    QImage image(renderer.defaultSize() * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(0, 0), renderer.defaultSize()));
    painter.end();
    return QPixmap::fromImage(std::move(image));
}
