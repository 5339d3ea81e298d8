#include "app/design_opener.h"

#include "app/secondary_windows.h"
#include "calculators/unit2.h"
#include "calculators/unit3.h"
#include "calculators/unit4.h"
#include "designs/design_file.h"
#include "widgets/design_document.h"
#include "widgets/window_rules.h"

namespace {

const QString kOpen = QStringLiteral("открыть");

// The window of a calculator, created when first needed; null for a layout no window has.
QWidget* WindowOf(const tunara::DesignLayout& layout) {
    if (&layout == &tunara::kVaractorLayout)
        return &VaractorWindow();
    if (&layout == &tunara::kTunableCircuitLayout)
        return &TunableCircuitWindow();
    if (&layout == &tunara::kLinearisationLayout)
        return &LinearisationWindow();
    return nullptr;
}

}  // namespace

void OpenDesign(const QString& path) {
    const tunara::FileReading file = tunara::ReadDesignFile(path);
    if (!file.problem.isEmpty()) {
        ShowFileErrorBox(kOpen, path, file.problem);
        return;
    }
    const tunara::DesignReading reading = tunara::DesignFromJson(file.bytes);
    if (!reading.design) {
        ShowFileErrorBox(kOpen, path, reading.problem);
        return;
    }
    QWidget* window = WindowOf(*tunara::FindDesignLayout(reading.design->calculator));
    DesignDocument* document = window != nullptr ? DesignDocumentOf(*window) : nullptr;
    if (document == nullptr)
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
