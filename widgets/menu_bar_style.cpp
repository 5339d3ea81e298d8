#include "widgets/menu_bar_style.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QProxyStyle>

namespace {

// The base style's icon, fetched at the first paint.
class DeferredStandardIcon : public QIconEngine {
  public:
    DeferredStandardIcon(const QStyle& style, QStyle::StandardPixmap pixmap)
        : style_(style), pixmap_(pixmap) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        painter->drawPixmap(rect, Icon().pixmap(rect.size(), mode, state));
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().pixmap(size, mode, state);
    }

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().actualSize(size, mode, state);
    }

    QIconEngine* clone() const override { return new DeferredStandardIcon(style_, pixmap_); }

  private:
    const QIcon& Icon() {
        if (icon_.isNull())
            icon_ = style_.standardIcon(pixmap_);
        return icon_;
    }

    const QStyle& style_;
    QStyle::StandardPixmap pixmap_;
    QIcon icon_;
};

class MenuBarStyle : public QProxyStyle {
  public:
    QIcon standardIcon(StandardPixmap pixmap, const QStyleOption* option,
                       const QWidget* widget) const override {
        if (pixmap == SP_ToolBarHorizontalExtensionButton ||
            pixmap == SP_ToolBarVerticalExtensionButton)
            return QIcon(new DeferredStandardIcon(*baseStyle(), pixmap));
        return QProxyStyle::standardIcon(pixmap, option, widget);
    }
};

}  // namespace

void UseMenuBarStyle() {
    QApplication::setStyle(new MenuBarStyle);
}
