#include "widgets/dialog_language.h"

#include <QCoreApplication>

// Qt's Russian texts travel inside the program (Windows has no Qt of its own to take them from).
RussianDialogTexts::RussianDialogTexts() {
    if (translator_.load(QStringLiteral(":/translations/qtbase_ru.qm")))
        installed_ = QCoreApplication::installTranslator(&translator_);
}

RussianDialogTexts::~RussianDialogTexts() {
    if (installed_)
        QCoreApplication::removeTranslator(&translator_);
}
