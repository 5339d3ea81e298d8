#include "widgets/window_rules.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QWidget>
#include <limits>

namespace {

constexpr int kAccentRoom = 3;

// Fonts in the layout data are in points for 96 dpi; as pixel sizes they keep their proportion
// to the pixel geometry on any screen, and the platform's scaling enlarges both together.
void UsePixelSizes(QWidget& window) {
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (!widget->testAttribute(Qt::WA_SetFont) || widget->font().pointSizeF() <= 0)
            continue;
        QFont font = widget->font();
        font.setPixelSize(qRound(font.pointSizeF() * 96.0 / 72.0));
        widget->setFont(font);
    }
}

// A line edit keeps every edit in its undo history, one entry per character, so each paste over
// a huge text would hold on to some 40 bytes per character of the text it replaced, for good. A
// field holding more than this many characters forgets its undo history after each edit;
// setting the same text again clears the history without laying the text out again.
constexpr qsizetype kLongestUndoableText = 65536;

void ForgetUndoHistoryOfHugeTexts(QLineEdit& field) {
    QObject::connect(&field, &QLineEdit::textEdited, &field, [&field] {
        if (field.text().size() <= kLongestUndoableText)
            return;
        // After the edit has finished, not inside it.
        QMetaObject::invokeMethod(
            &field,
            [&field] {
                const int cursor = field.cursorPosition();
                field.setText(field.text());
                field.setCursorPosition(cursor);
            },
            Qt::QueuedConnection);
    });
}

// A secondary window opens where the user has the main window, its owner.
QScreen* ScreenToOpenOn(const QWidget& window) {
    if (const QWidget* owner = window.parentWidget())
        return owner->screen();
    return QGuiApplication::primaryScreen();
}

QList<QLabel*> TextLabels(QWidget& clientArea) {
    QList<QLabel*> labels = clientArea.findChildren<QLabel*>();
    labels.removeIf([](const QLabel* label) {
        return label->objectName().startsWith(QStringLiteral("Image"));
    });
    return labels;
}

}  // namespace

// Labels take the size of their text, growing to the right from their left edge; centred ones
// keep the width they are centred in. Measuring text is the costly part of building a window,
// so a hidden window does it when it is first shown.
void FitLabelsToText(QWidget& window) {
    auto* clientArea = window.findChild<QWidget*>(QStringLiteral("clientArea"));
    if (clientArea == nullptr)
        return;
    for (QLabel* label : TextLabels(*clientArea)) {
        if (!label->text().isEmpty() && !(label->alignment() & Qt::AlignHCenter))
            label->adjustSize();
    }
    CoverControls(*clientArea);
}

void CoverControls(QWidget& clientArea) {
    const QRect extent = clientArea.childrenRect();
    clientArea.resize(extent.right() + 1, extent.bottom() + 1);
}

void ApplyWindowRules(QWidget& window, QWidget& clientArea, QSize outerSize,
                      WindowBackground background) {
    window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint);
    window.resize(outerSize - kFrameExtent);

    UseWindowBackground(window, background);

    UsePixelSizes(window);
    for (QLabel* label : TextLabels(clientArea)) {
        // Room above the line for the dots of a capital Ё, which reach above the font's ascent;
        // the text itself stays where the layout puts it.
        label->setContentsMargins(0, kAccentRoom, 0, 0);
        label->setGeometry(label->geometry().adjusted(0, -kAccentRoom, 0, 0));
    }
    for (QLineEdit* field : clientArea.findChildren<QLineEdit*>()) {
        // A field keeps every character typed or pasted: a cut text could read as another number.
        field->setMaxLength(std::numeric_limits<int>::max());
        ForgetUndoHistoryOfHugeTexts(*field);
    }
    for (QPushButton* button : clientArea.findChildren<QPushButton*>()) {
        // Outside dialogs this makes Enter click the focused button; no button is a default.
        button->setAutoDefault(true);
    }
    CoverControls(clientArea);
}

void PlaceOnScreen(QWidget& window) {
    const QScreen* screen = ScreenToOpenOn(window);
    if (screen == nullptr)
        return;
    const QRect area = screen->availableGeometry();
    const QSize fitting = window.size().boundedTo(area.size() - kFrameExtent);
    if (fitting != window.size())
        window.resize(fitting);
    const QSize outer = window.size() + kFrameExtent;
    window.move(area.x() + std::max(0, (area.width() - outer.width()) / 2),
                area.y() + std::max(0, (area.height() - outer.height()) / 2));
}

void ShowWindow(QWidget& window) {
    if (window.isHidden()) {
        // Qt marks a window as moved once it has been placed; only the first showing places it.
        if (!window.testAttribute(Qt::WA_Moved)) {
            FitLabelsToText(window);
            PlaceOnScreen(window);
        }
        window.show();
    }
    window.raise();
    // On X11 activating an iconified window restores it; a minimised window stays minimised.
    if (!window.isMinimized())
        window.activateWindow();
}
