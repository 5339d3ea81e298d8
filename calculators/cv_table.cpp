#include "calculators/cv_table.h"

#include <algorithm>
#include <cmath>

#include "numbers/number_text.h"

namespace tunara::varactor_cv {
namespace {

std::string Row(int row) {
    return "Строка " + std::to_string(row) + ": ";
}

std::string Shown(double value) {
    return FormatNumber(Extended(value));
}

}  // namespace

CvTable CvTable::Checked(std::vector<CvPoint> points, const std::vector<int>& rows) {
    const auto rowOf = [&rows](std::size_t i) {
        return i < rows.size() ? rows[i] : static_cast<int>(i) + 1;
    };
    if (points.size() > kMostCvPoints)
        throw CvTableFault(Row(rowOf(kMostCvPoints)) + "в таблице больше " +
                           std::to_string(kMostCvPoints) + " точек");
    for (std::size_t i = 0; i < points.size(); ++i) {
        const CvPoint& point = points[i];
        if (!std::isfinite(point.voltage) || !std::isfinite(point.capacitance))
            throw CvTableFault(Row(rowOf(i)) + "не конечное число");
        if (!(point.capacitance > 0))
            throw CvTableFault(Row(rowOf(i)) + "ёмкость должна быть больше нуля");
        if (i == 0)
            continue;
        const std::string before = " строке " + std::to_string(rowOf(i - 1));
        if (!(point.voltage > points[i - 1].voltage))
            throw CvTableFault(Row(rowOf(i)) + "напряжение должно быть больше, чем в" + before);
        if (!(point.capacitance < points[i - 1].capacitance))
            throw CvTableFault(Row(rowOf(i)) + "ёмкость должна быть меньше, чем в" + before);
    }
    if (points.size() < kFewestCvPoints)
        throw CvTableFault("В таблице ВФХ " +
                           std::string(points.empty() ? "нет точек" : "одна точка") +
                           ": нужно не меньше двух");
    return CvTable(std::move(points));
}

CvReading CvTable::CapacitanceAt(double voltage) const {
    if (!(voltage >= First().voltage))  // a NaN too: never read past the table's ends
        return {Outside::BelowFirstVoltage};
    if (voltage > Last().voltage)
        return {Outside::AboveLastVoltage};
    // The first point at or above the voltage.
    const auto high =
        std::lower_bound(points_.begin(), points_.end(), voltage,
                         [](const CvPoint& point, double u) { return point.voltage < u; });
    if (high->voltage == voltage)
        return {Outside::No, high->capacitance};
    const CvPoint& low = *(high - 1);
    const double t = (voltage - low.voltage) / (high->voltage - low.voltage);
    const double c = low.capacitance * std::pow(high->capacitance / low.capacitance, t);
    // Held between its neighbours, so that rounding never lets the curve step back at a point.
    return {Outside::No, std::clamp(c, high->capacitance, low.capacitance)};
}

CvReading CvTable::VoltageFor(double capacitance) const {
    if (!(capacitance <= First().capacitance))  // a NaN too
        return {First().voltage <= 0 ? Outside::Unreachable : Outside::BelowFirstVoltage};
    if (capacitance < Last().capacitance)
        return {Outside::AboveLastVoltage};
    // The first point at or below the capacitance (they fall along the table).
    const auto high =
        std::lower_bound(points_.begin(), points_.end(), capacitance,
                         [](const CvPoint& point, double c) { return point.capacitance > c; });
    if (high->capacitance == capacitance)
        return {Outside::No, high->voltage};
    const CvPoint& low = *(high - 1);
    const double t =
        std::log(capacitance / low.capacitance) / std::log(high->capacitance / low.capacitance);
    const double u = low.voltage + t * (high->voltage - low.voltage);
    return {Outside::No, std::clamp(u, low.voltage, high->voltage)};
}

CvRows RowsOf(const CvTable& table) {
    CvRows rows;
    for (const CvPoint& point : table.Points())
        rows.push_back({point.voltage, point.capacitance});
    return rows;
}

CvTable TableOf(const CvRows& rows) {
    std::vector<CvPoint> points;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].size() != 2)
            throw CvTableFault(Row(static_cast<int>(i) + 1) + "не две ячейки");
        points.push_back({rows[i][0], rows[i][1]});
    }
    return CvTable::Checked(std::move(points));
}

std::string DescribeOutside(const CvTable& table, Outside outside) {
    switch (outside) {
        case Outside::Unreachable:
            return "Недостижимо: наибольшая ёмкость варикапа по таблице " +
                   Shown(table.First().capacitance) + " пФ, при " + Shown(table.First().voltage) +
                   " В";
        case Outside::BelowFirstVoltage:
            return "Вне таблицы: ниже её первого напряжения, " + Shown(table.First().voltage) +
                   " В";
        case Outside::AboveLastVoltage:
            return "Вне таблицы: выше её последнего напряжения, " + Shown(table.Last().voltage) +
                   " В";
        case Outside::No:
            break;
    }
    return {};
}

}  // namespace tunara::varactor_cv
