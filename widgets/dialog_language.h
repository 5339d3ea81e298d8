#pragma once

#include <QTranslator>

// Qt's own dialogs (choosing a file, printing) in Russian, like the rest of the program, while one
// of them is open. Only then: every other text of the program stays exactly as it is.
class RussianDialogTexts {
  public:
    RussianDialogTexts();
    ~RussianDialogTexts();
    RussianDialogTexts(const RussianDialogTexts&) = delete;
    RussianDialogTexts& operator=(const RussianDialogTexts&) = delete;

  private:
    QTranslator translator_;
    bool installed_ = false;
};
