#include "widgets/field_io.h"

#include <QLabel>
#include <QLineEdit>

#include "numbers/number_text.h"
#include "widgets/result_announcer.h"
#include "widgets/window_rules.h"

double ReadStoredValue(const QLineEdit& field) {
    const QByteArray text = field.text().toUtf8();
    return tunara::StoreAsDouble(
        tunara::ParseNumber(std::string_view(text.constData(), static_cast<size_t>(text.size()))));
}

QString DisplayText(tunara::Extended value) {
    return QString::fromStdString(tunara::FormatNumber(value));
}

void ShowResult(QLabel& label, const QString& text) {
    label.setText(text);
    ResultsOfClick::Note(label);
    // Placed by hand in a calculator's client area, the label and the area grow to the text; in a
    // window laid out by a layout (the C–V window), the layout places it.
    QWidget* clientArea = label.parentWidget();
    if (clientArea == nullptr || clientArea->layout() != nullptr)
        return;
    label.adjustSize();
    CoverControls(*clientArea);
}
