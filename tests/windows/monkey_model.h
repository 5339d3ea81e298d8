#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

// A plain model of a calculator window for the monkey test: its entry field texts, stored values
// and result label texts, and what a click of each button does to them, computed with the
// calculators' own Qt-free functions. A click is a list of steps; the first failure ends it with
// the error box's message, keeping everything done before.
class CalculatorModel {
  public:
    struct Click {
        std::optional<QString> message;  // the whole text of the error box, if one opens
    };

    QString windowName;
    QStringList fieldNames;
    QStringList labelNames;
    QStringList buttonNames;
    QMap<QString, QString> fields;  // field name → text
    QMap<QString, double> stored;   // stored value name → value
    QMap<QString, QString> labels;  // result label name → text

    Click Press(const QString& button);

    static CalculatorModel Varactor();
    static CalculatorModel TunableCircuit();
    static CalculatorModel Linearisation();

  private:
    using Step = std::function<void(CalculatorModel&)>;
    QMap<QString, std::vector<Step>> steps_;
};
