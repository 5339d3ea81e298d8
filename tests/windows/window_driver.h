#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QString>
#include <QTest>
#include <QWidget>

#include "tests/windows/error_box_watcher.h"

// A text written with ',' as separator, as it reads under `separator`.
inline QString Under(char separator, QString text) {
    if (separator == '.')
        text.replace(QLatin1Char(','), QLatin1Char('.'));
    return text;
}

// The height of a window's menu bar, which the window adds to the height of its layout; 0 for a
// window without one.
inline int MenuBarHeight(const QWidget& window) {
    const auto* bar = window.findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly);
    return bar != nullptr ? bar->sizeHint().height() : 0;
}

// The names of the controls that Tab visits, starting from `first`, once round.
inline QStringList TabOrder(QWidget* first) {
    QStringList names;
    QWidget* widget = first;
    do {
        if (widget->focusPolicy() & Qt::TabFocus)
            names << widget->objectName();
        widget = widget->nextInFocusChain();
    } while (widget != first);
    return names;
}

// Drives a window's controls by their names, as a user would: typing into fields and clicking.
class WindowDriver {
  public:
    explicit WindowDriver(QWidget& window) : window_(window) {}

    void Type(const char* field, const QString& text) {
        QLineEdit* edit = Find<QLineEdit>(field);
        edit->clear();
        // The test keyboard has keys for ASCII only; other alphabets arrive as pasted text.
        bool ascii = true;
        for (const QChar c : text)
            ascii = ascii && c.unicode() < 0x80;
        if (ascii)
            QTest::keyClicks(edit, text);
        else
            edit->insert(text);
    }

    // Clicks a button and closes the error box if one opens.
    ErrorBoxSeen Click(const char* button) {
        QPushButton* target = Find<QPushButton>(button);
        return RunAndCloseErrorBox([target] { QTest::mouseClick(target, Qt::LeftButton); });
    }

    QString Text(const char* label) { return Find<QLabel>(label)->text(); }
    QString FieldText(const char* field) { return Find<QLineEdit>(field)->text(); }

    template <class Control>
    Control* Find(const char* name) {
        auto* control = window_.findChild<Control*>(QString::fromLatin1(name));
        if (control == nullptr)
            qFatal("no control named %s", name);
        return control;
    }

  private:
    QWidget& window_;
};
