#include "widgets/window_colours.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace {

double LinearChannel(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double RelativeLuminance(const QColor& colour) {
    const QColor rgb = colour.toRgb();
    return 0.2126 * LinearChannel(rgb.redF()) + 0.7152 * LinearChannel(rgb.greenF()) +
           0.0722 * LinearChannel(rgb.blueF());
}

// Black or white, whichever reads better on the background.
QColor ReadableTextOn(const QColor& background) {
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    return ContrastRatio(black, background) >= ContrastRatio(white, background) ? black : white;
}

// Marks a window with the background it takes under any palette.
class BackgroundOfWindow : public QObject {
    Q_OBJECT

  public:
    BackgroundOfWindow(QWidget& window, WindowBackground background)
        : QObject(&window), background_(background) {}

    void Paint(QWidget& window) const {
        const QPalette application = QApplication::palette();
        const QColor background = background_(application);
        // Only the roles set here are the window's own; the others follow the application.
        QPalette palette;
        palette.setColor(QPalette::Window, background);
        // A palette whose text would not read on this background gets black or white text.
        if (ContrastRatio(application.color(QPalette::WindowText), background) < kReadableContrast)
            palette.setColor(QPalette::WindowText, ReadableTextOn(background));
        window.setPalette(palette);
    }

  private:
    WindowBackground background_;
};

}  // namespace

double ContrastRatio(const QColor& first, const QColor& second) {
    const double one = RelativeLuminance(first);
    const double other = RelativeLuminance(second);
    return (std::max(one, other) + 0.05) / (std::min(one, other) + 0.05);
}

bool IsDarkPalette(const QPalette& palette) {
    return palette.color(QPalette::WindowText).lightness() >
           palette.color(QPalette::Window).lightness();
}

QColor MainWindowBackground(const QPalette& palette) {
    // The end colour of an active title bar's gradient in the classic desktop theme; this
    // platform has no such system colour.
    const QColor lightBlue(0xB9, 0xD1, 0xEA);
    if (!IsDarkPalette(palette))
        return lightBlue;
    // The window keeps its hue among dark windows, and the palette's light text reads on it.
    return QColor::fromHslF(lightBlue.hslHueF(), lightBlue.hslSaturationF(),
                            palette.color(QPalette::Window).lightnessF());
}

QColor ButtonFaceBackground(const QPalette& palette) {
    return palette.color(QPalette::Button);
}

void UseWindowBackground(QWidget& window, WindowBackground background) {
    (new BackgroundOfWindow(window, background))->Paint(window);
    window.setAutoFillBackground(true);
}

void RecolourWindows() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        const auto* background =
            window->findChild<BackgroundOfWindow*>(QString(), Qt::FindDirectChildrenOnly);
        if (background != nullptr)
            background->Paint(*window);
    }
}

#include "window_colours.moc"
