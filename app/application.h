#pragma once

#include <QApplication>
#include <QString>
#include <memory>
#include <string_view>

class TForm1;

// The application object: owns the title and the five windows, and is the single place where a
// failure that ended a click becomes the error box.
class Application : public QApplication {
    Q_OBJECT

  public:
    Application(int& argc, char** argv);
    ~Application() override;

    static Application& Instance();
    static QString Title() { return QStringLiteral("Tunara+"); }

    // Creates Form1, hidden; it becomes the main window. The secondary windows are created when
    // first opened (secondary_windows.h).
    void CreateWindows();
    void ShowMainWindow();

    // Shows the error box for a failure that ended a click; the click is over when it closes.
    void ReportFailure(std::string_view message);

    // Last-resort net: a failure must never unwind through Qt's own frames.
    bool notify(QObject* receiver, QEvent* event) override;

  protected:
    bool event(QEvent* event) override;

  private:
    std::unique_ptr<TForm1> mainWindow_;
};
