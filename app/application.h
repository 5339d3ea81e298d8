#pragma once

#include <QApplication>
#include <QString>
#include <memory>

class TForm1;

// The application object: owns the five windows, and is the last-resort net for a failure that
// ended a click (the click guard, widgets/click_guard.h, is the first).
class Application : public QApplication {
    Q_OBJECT

  public:
    Application(int& argc, char** argv);
    ~Application() override;

    static Application& Instance();

    // Creates Form1, hidden; it becomes the main window. The secondary windows are created when
    // first opened (secondary_windows.h).
    void CreateWindows();
    void ShowMainWindow();
    // Opens the design files named on the command line, once the event loop runs.
    void OpenDesignsFromCommandLine();

    // Last-resort net: a failure must never unwind through Qt's own frames.
    bool notify(QObject* receiver, QEvent* event) override;

  protected:
    bool event(QEvent* event) override;

  private:
    std::unique_ptr<TForm1> mainWindow_;
};
