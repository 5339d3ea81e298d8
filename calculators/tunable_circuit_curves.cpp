#include "calculators/tunable_circuit_curves.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "plots/axis_ticks.h"
#include "plots/sampling.h"

namespace tunara {
namespace {

using plots::ShortNumber;

constexpr double kTwoPi = 2 * std::numbers::pi;

double CapC4PF(const TunableCircuitCurveInputs& in) {
    return in.CapC4 * 1e12;
}

double Henries(const TunableCircuitCurveInputs& in) {
    return in.CoilInductanceUH * 1e-6;
}

std::string Equals(const char* name, double value, const char* unit) {
    return std::string(name) + " = " + ShortNumber(value) + " " + unit;
}

std::pair<double, double> Extent(const std::vector<double>& values) {
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    return {*low, *high};
}

constexpr char kAssumption[] =
    "Предполагается: сопротивление потерь r одно и то же во всём диапазоне, добротность контура "
    "высока.";

}  // namespace

double TankCapacitancePF(const TunableCircuitCurveInputs& in, double varactorPF) {
    const double upper = varactorPF + in.CapC3PF;
    const double lower = varactorPF + CapC4PF(in);
    return upper * lower / (upper + lower);
}

double TankFrequencyHz(const TunableCircuitCurveInputs& in, double varactorPF) {
    return 1 / (kTwoPi * std::sqrt(Henries(in) * TankCapacitancePF(in, varactorPF) * 1e-12));
}

double InputResistance(const TunableCircuitCurveInputs& in, double varactorPF) {
    const double upper = varactorPF + in.CapC3PF;
    const double p = upper / (upper + varactorPF + CapC4PF(in));
    const double reactance = kTwoPi * TankFrequencyHz(in, varactorPF) * Henries(in);
    return p * p * reactance * reactance / in.LossResistance;
}

std::optional<double> VaractorCapAtFreqLowPF(const TunableCircuitCurveInputs& in) {
    // The frequency falls as Cв grows (both branches grow): halving the range closes on fн.
    double low = in.VaractorCapMinPF;
    double high = in.VaractorCapMaxPF;
    if (!(TankFrequencyHz(in, low) >= in.FreqLowHz && TankFrequencyHz(in, high) <= in.FreqLowHz))
        return std::nullopt;
    for (int i = 0; i < 200; ++i) {
        const double middle = low + (high - low) / 2;
        if (middle <= low || middle >= high)
            break;
        (TankFrequencyHz(in, middle) > in.FreqLowHz ? low : high) = middle;
    }
    // The nearer of the two to fн.
    return std::fabs(TankFrequencyHz(in, low) - in.FreqLowHz) <=
                   std::fabs(TankFrequencyHz(in, high) - in.FreqLowHz)
               ? low
               : high;
}

std::string TunableCircuitCurvesUnusable(const TunableCircuitCurveInputs& in) {
    const double values[] = {
        in.FreqLowHz,        in.FreqHighHz,       in.CircuitResistance, in.LossResistance,
        in.CoilInductanceUH, in.VaractorCapMinPF, in.CapC3PF,           in.CapC4,
        in.VaractorCapMaxPF};
    if (std::all_of(std::begin(values), std::end(values), [](double v) { return v == 0; }))
        return "Выполните шаги 1–4.";
    if (!(in.CoilInductanceUH > 0))
        return "Индуктивность катушки L должна быть больше нуля: измените её и выполните шаги 3 "
               "и 4.";
    if (!(in.LossResistance > 0))
        return "Сопротивление потерь r должно быть больше нуля: измените его и выполните шаг 2.";
    if (!(in.VaractorCapMinPF > 0))
        return "Ёмкость варикапа в шаге 4 должна быть больше нуля: её ось логарифмическая. "
               "Измените её и выполните шаг 4.";
    if (in.VaractorCapMaxPF < in.VaractorCapMinPF)
        return "Наибольшая ёмкость варикапа меньше наименьшей: выполните шаги 1, 3 и 4.";
    if (!(in.VaractorCapMaxPF > in.VaractorCapMinPF))
        return "Наибольшая ёмкость варикапа равна наименьшей: выполните шаг 3, затем шаг 4.";
    if (!(in.VaractorCapMinPF + in.CapC3PF > 0) || !(in.VaractorCapMinPF + CapC4PF(in) > 0))
        return "Ёмкость контура при наименьшей ёмкости варикапа не больше нуля: выполните шаги 3 "
               "и 4.";
    return {};
}

plots::Figure TunableCircuitFigure(const TunableCircuitCurveInputs& in) {
    plots::Figure figure;
    figure.name = "График перестраиваемого контура";
    plots::Table& table = figure.tables.emplace_back();
    table.captions = {"Cв, пФ", "f, МГц", "Rвх, Ом"};
    table.columns.resize(3);

    plots::Panel tuning;
    tuning.title = "Частота настройки контура при ёмкости варикапа Cв";
    tuning.x = {"Cв, пФ", 0, 1, true};
    tuning.y.caption = "f, МГц";
    plots::Panel resistance;
    resistance.title = "Входное сопротивление в точке подключения";
    resistance.x.caption = "f, МГц";
    resistance.y.caption = "Rвх, Ом";

    std::string unusable = TunableCircuitCurvesUnusable(in);
    std::vector<double> caps, megahertz, ohms;
    if (unusable.empty()) {
        caps = plots::LogarithmicallySpaced(in.VaractorCapMinPF, in.VaractorCapMaxPF);
        for (const double cap : caps) {
            megahertz.push_back(TankFrequencyHz(in, cap) / 1e6);
            ohms.push_back(InputResistance(in, cap));
        }
        if (!plots::AllFinite(caps) || !plots::AllFinite(megahertz) || !plots::AllFinite(ohms))
            unusable = "Значения слишком велики или малы, чтобы их нарисовать: измените их.";
    }
    if (!unusable.empty()) {
        tuning.unusable = unusable;
        resistance.unusable = unusable;
        figure.panels = {tuning, resistance};
        figure.description = "График не построен: " + unusable;
        return figure;
    }
    table.columns = {caps, megahertz, ohms};

    const double freqLowMHz = in.FreqLowHz / 1e6;
    const double freqHighMHz = in.FreqHighHz / 1e6;
    const auto [fLow, fHigh] = Extent(megahertz);
    tuning.x.from = caps.front();
    tuning.x.to = caps.back();
    tuning.y.from = std::min({fLow, freqLowMHz, freqHighMHz});
    tuning.y.to = std::max({fHigh, freqLowMHz, freqHighMHz});
    tuning.curves.push_back({"", caps, megahertz});
    tuning.rules.push_back(
        {plots::Rule::Across::Horizontal, freqLowMHz, Equals("fн", freqLowMHz, "МГц")});
    tuning.rules.push_back(
        {plots::Rule::Across::Horizontal, freqHighMHz, Equals("fв", freqHighMHz, "МГц")});
    std::string atFreqLow;
    if (const std::optional<double> cap = VaractorCapAtFreqLowPF(in)) {
        tuning.marks.push_back({*cap, freqLowMHz, "f = fн при " + Equals("Cв", *cap, "пФ")});
        atFreqLow = "; f = fн при " + Equals("Cв", *cap, "пФ");
    }
    // The end of the range, said in words by the note under the plot.
    tuning.marks.push_back({caps.back(), megahertz.back(), ""});
    if (megahertz.back() < freqLowMHz)
        tuning.notes.push_back(
            "При наибольшей ёмкости варикапа f = " + ShortNumber(megahertz.back()) +
            " МГц, ниже fн = " + ShortNumber(freqLowMHz) + " МГц.");
    else if (megahertz.back() > freqLowMHz)
        tuning.notes.push_back("При наибольшей ёмкости варикапа f = " +
                               ShortNumber(megahertz.back()) + " МГц: fн не достигается.");

    const auto [rLow, rHigh] = Extent(ohms);
    resistance.x.from = fLow;
    resistance.x.to = fHigh;
    resistance.y.from = std::min({0.0, rLow, in.CircuitResistance});
    resistance.y.to = std::max({rHigh, in.CircuitResistance});
    resistance.curves.push_back({"", megahertz, ohms});
    resistance.rules.push_back({plots::Rule::Across::Horizontal, in.CircuitResistance,
                                Equals("R", in.CircuitResistance, "Ом")});
    resistance.marks.push_back(
        {megahertz.front(), ohms.front(),
         "Rвх(" + ShortNumber(megahertz.front()) + " МГц) = " + ShortNumber(ohms.front()) + " Ом"});
    resistance.notes.push_back(kAssumption);
    figure.panels = {tuning, resistance};

    figure.description =
        "Верхний график: частота f от " + ShortNumber(fLow) + " до " + ShortNumber(fHigh) +
        " МГц при ёмкости варикапа Cв от " + ShortNumber(caps.front()) + " до " +
        ShortNumber(caps.back()) + " пФ (логарифмическая ось); линии " +
        Equals("fн", freqLowMHz, "МГц") + " и " + Equals("fв", freqHighMHz, "МГц") + atFreqLow +
        ". Нижний график: входное сопротивление Rвх от " + ShortNumber(rLow) + " до " +
        ShortNumber(rHigh) + " Ом при f от " + ShortNumber(fLow) + " до " + ShortNumber(fHigh) +
        " МГц; линия " + Equals("R", in.CircuitResistance, "Ом") + ". " + kAssumption;
    return figure;
}

}  // namespace tunara
