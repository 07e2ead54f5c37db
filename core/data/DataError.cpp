#include "core/data/DataError.h"

namespace game {

std::string DataFault::Text() const {
    std::string text = source;
    std::string where;
    if (row > 0) where = "row " + std::to_string(row);
    auto add = [&where](const std::string& part) { where += (where.empty() ? "" : ", ") + part; };
    if (!column.empty()) add("column \"" + column + "\"");
    if (!field.empty()) add("field \"" + field + "\"");
    if (!where.empty()) text += (text.empty() ? "" : ": ") + where;
    if (!message.empty()) text += (text.empty() ? "" : ": ") + message;
    return text;
}

DataError::DataError(DataFault fault) : std::runtime_error(fault.Text()), fault_(std::move(fault)) {}

void DataFaults::Report(DataFault fault) {
    if (mode_ == Mode::Throw) throw DataError(std::move(fault));
    // A column missing from a sheet is found once per row; keep one report.
    for (const DataFault& known : faults_)
        if (known.source == fault.source && known.row == fault.row && known.column == fault.column &&
            known.field == fault.field && known.message == fault.message)
            return;
    faults_.push_back(std::move(fault));
}

} // namespace game
