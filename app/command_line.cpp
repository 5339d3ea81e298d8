#include "app/command_line.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>
#include <array>
#include <cstdio>
#include <memory>
#include <string_view>

namespace {

// The only words that leave the normal start path; comparing them costs nothing measurable.
constexpr std::array kRequestWords = std::to_array<std::string_view>(
    {"-h", "--help", "-help", "--help-all", "-help-all", "-v", "--version", "-version"});

bool AsksForHelpOrVersion(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--")
            return false;  // everything after it is a plain argument
        for (const std::string_view word : kRequestWords)
            if (argument == word)
                return true;
    }
    return false;
}

void KeepOnlyFatalMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

}  // namespace

void AnswerHelpOrVersion(int argc, char** argv) {
    if (!AsksForHelpOrVersion(argc, argv))
        return;

    QCoreApplication::setApplicationName(QStringLiteral("Tunara+"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TUNARA_VERSION));
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Calculator for LC circuits tuned by varactor diodes.\n"
                       "Qt's own options, such as -platform, are accepted too: --help-all "
                       "lists them."));
    // Qt's own options take one dash (-platform xcb); read alike, they are not taken for a
    // row of short options.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addHelpOption();
    parser.addVersionOption();

    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    // Qt's options are unknown here: they are left to the application object, as before.
    parser.parse(arguments);
    QString request;
    for (const char* name : {"version", "help", "help-all"}) {
        if (parser.isSet(QString::fromLatin1(name))) {
            request = QStringLiteral("--") + QString::fromLatin1(name);
            break;
        }
    }
    if (request.isEmpty())
        return;

    // Only a GUI application object knows Qt's GUI and widget options; on the offscreen platform
    // it needs no display. The rest needs no plugin at all.
    int helpAllArgc = 3;
    char platformArgument[] = "-platform";
    char offscreenArgument[] = "offscreen";
    char* helpAllArgv[] = {argv[0], platformArgument, offscreenArgument, nullptr};
    int plainArgc = 1;
    char* plainArgv[] = {argv[0], nullptr};
    std::unique_ptr<QCoreApplication> application;
    if (request == QStringLiteral("--help-all")) {
        // The platform's own remarks (such as a missing XDG_RUNTIME_DIR) are no part of the help.
        qInstallMessageHandler(KeepOnlyFatalMessages);
        application = std::make_unique<QApplication>(helpAllArgc, helpAllArgv);
    } else {
        application = std::make_unique<QCoreApplication>(plainArgc, plainArgv);
    }
    // Handed only the request, Qt prints its standard answer and ends the program with status 0.
    parser.process(QStringList{arguments.constFirst(), request});
}
