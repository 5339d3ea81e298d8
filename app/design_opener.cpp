#include "app/design_opener.h"

#include "app/secondary_windows.h"
#include "calculators/descriptions.h"
#include "calculators/unit2.h"
#include "calculators/unit3.h"
#include "calculators/unit4.h"
#include "designs/design_file.h"
#include "documents/design_document.h"
#include "documents/file_commands.h"
#include "widgets/window_rules.h"

namespace {

const QString kOpen = QStringLiteral("открыть");

// Each calculator's window, created when first needed.
struct CalculatorWindow {
    const tunara::CalculatorDescription* description;
    QWidget& (*window)();
};

const CalculatorWindow kCalculatorWindows[] = {
    {&kVaractorDescription, []() -> QWidget& { return VaractorWindow(); }},
    {&kTunableCircuitDescription, []() -> QWidget& { return TunableCircuitWindow(); }},
    {&kLinearisationDescription, []() -> QWidget& { return LinearisationWindow(); }},
};

// The window of a calculator's design; null for a calculator no window has.
QWidget* WindowOf(const QString& calculator) {
    for (const CalculatorWindow& entry : kCalculatorWindows) {
        if (calculator == QLatin1String(entry.description->calculator))
            return &entry.window();
    }
    return nullptr;
}

}  // namespace

void OpenDesign(const QString& path) {
    const tunara::FileReading file = tunara::ReadDesignFile(path);
    if (!file.problem.isEmpty()) {
        ShowFileErrorBox(kOpen, path, file.problem);
        return;
    }
    const tunara::DesignReading reading =
        tunara::DesignFromJson(file.bytes, kCalculatorDescriptions);
    if (!reading.design) {
        ShowFileErrorBox(kOpen, path, reading.problem);
        return;
    }
    QWidget* window = WindowOf(reading.design->calculator);
    DesignDocument* document = window != nullptr ? DesignDocumentOf(*window) : nullptr;
    if (document == nullptr || !ReadyToReplace(*document))
        return;
    document->Restore(*reading.design, path);
    ShowWindow(*window);
}

QStringList DesignFilesAmong(const QStringList& arguments) {
    QStringList files;
    bool optionsEnded = false;
    for (const QString& argument : arguments.mid(1)) {
        if (!optionsEnded && argument == QStringLiteral("--"))
            optionsEnded = true;
        else if (optionsEnded || !argument.startsWith(u'-'))
            files.append(argument);
    }
    return files;
}
