#include "core/data/DataError.h"

#include "engine/util/Excerpt.h"

namespace game {

std::string DataFault::Text() const {
    // Column and field names come from the data, and are cut short like the cells messages quote.
    std::string text = engine::Excerpt(source);
    std::string where;
    if (row > 0) where = "row " + std::to_string(row);
    auto add = [&where](const std::string& part) { where += (where.empty() ? "" : ", ") + part; };
    if (!column.empty()) add("column \"" + engine::Excerpt(column) + "\"");
    if (!field.empty()) add("field \"" + engine::ExcerptEnds(field) + "\"");
    if (!where.empty()) text += (text.empty() ? "" : ": ") + where;
    // A document's message lists its faults a line each: only a runaway one is cut.
    if (!message.empty()) text += (text.empty() ? "" : ": ") + engine::Excerpt(message, kMaxMessageBytes);
    return text;
}

DataError::DataError(DataFault fault) : std::runtime_error(fault.Text()), fault_(std::move(fault)) {}

void DataFaults::Report(DataFault fault) {
    if (mode_ == Mode::Throw) throw DataError(std::move(fault));
    // A column missing from a sheet is found once per row; keep one report.
    if (!seen_.insert(fault.Text()).second) return;
    ++count_;
    if (faults_.size() < kKeptFaults) faults_.push_back(std::move(fault));
}

} // namespace game
