/*
 * Writes the collected figures twice, in the order they were added: as a Markdown table for people
 * and as JSON for programs. The table shows the preformatted cells, while the JSON carries the raw
 * numbers and samples behind them, with a description of the machine.
 */
#include "bench/harness/table.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace bench {

namespace {

// JSON has no NaN: a figure with no sample is null, not a number that looks measured.
QJsonValue Number(double value)
{
    // Infinities become null too.
    return std::isfinite(value) ? QJsonValue(value) : QJsonValue(QJsonValue::Null);
}

QJsonObject FigureJson(const Row& row)
{
    QJsonObject numbers;
    // Names are keys here: a name given twice keeps its last value, and the order of the row is
    // not kept.
    for (const auto& [name, value] : row.numbers)
        numbers[QString::fromStdString(name)] = Number(value);
    QJsonObject samples;
    for (const auto& [name, values] : row.samples) {
        QJsonArray array;
        for (double value : values)
            array.append(Number(value));
        samples[QString::fromStdString(name)] = array;
    }
    QJsonObject figure{{"figure", QString::fromStdString(row.figure)},
                       {"goal", QString::fromStdString(row.goal)},
                       {"met", row.met},
                       {"numbers", numbers}};
    // The key is left out, not written empty, for a row that kept no samples.
    if (!samples.isEmpty())
        figure["samples"] = samples;
    return figure;
}

QJsonObject MachineJson(const Machine& machine)
{
    return {{"cores_used", machine.coresUsed},
            {"cores_online", machine.coresOnline},
            {"memory_gib", machine.memoryGiB},
            {"cpu", QString::fromStdString(machine.cpu)},
            {"kernel", QString::fromStdString(machine.kernel)},
            {"qt", QString::fromStdString(machine.qt)}};
}

}  // namespace

// The conversions in the format must be ones for double, such as %.1f. It may use fewer than
// three, as printf ignores surplus arguments. Text beyond 95 characters is cut.
std::string Format(const char* format, double a, double b, double c)
{
    char text[96];
    std::snprintf(text, sizeof text, format, a, b, c);
    return text;
}

void Table::Print(std::ostream& out) const
{
    out << "| figure | ours | baseline | ours vs baseline | toolkit's floor | goal | met |\n"
        << "|---|---|---|---|---|---|---|\n";
    for (const Row& row : rows_) {
        // The cells must follow the order of the header's columns above.
        out << "| " << row.figure << " | " << row.ours << " | " << row.baseline << " | "
            << row.ratio << " | " << row.floor << " | " << row.goal << " | "
            << (row.met ? "yes" : "**no**") << " |\n";
    }
}

void Table::WriteJson(const std::string& path, const Machine& machine) const
{
    QJsonArray figures;
    for (const Row& row : rows_)
        figures.append(FigureJson(row));
    const QJsonDocument document(QJsonObject{{"machine", MachineJson(machine)},
                                             {"figures", figures}});
    QFile file(QString::fromStdString(path));
    // Truncating drops what an earlier run left in the file, so no old tail follows the new
    // document.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(document.toJson()) < 0)
        throw std::runtime_error("cannot write " + path);
}

}  // namespace bench
