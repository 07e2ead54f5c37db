#pragma once
// Faults of the packaged data (sheets, localisation files, configuration
// assets). The game stops with the first one; the data check collects them all.
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <vector>

namespace game {

/// Where a fault was found and what is wrong. Empty parts are left out of the text.
struct DataFault {
    std::string source;  ///< sheet name ("DINOS") or resource name ("config/GameConfig")
    int row = 0;         ///< line of the file, from 1 (the header is line 1); 0 when not about a line
    std::string column;  ///< sheet column
    std::string field;   ///< field path inside a document ("Languages[0].Code")
    std::string message; ///< what is wrong

    /// The longest message Text() keeps.
    static constexpr size_t kMaxMessageBytes = 16 * 1024;

    /// One line: `DINOS: row 4, column "cameraSize": "abc" is not a number`.
    std::string Text() const;
};

/// Thrown when packaged data is broken beyond use.
class DataError : public std::runtime_error {
public:
    explicit DataError(DataFault fault);
    const DataFault& fault() const { return fault_; }

private:
    DataFault fault_;
};

/// Where loaders send faults: thrown at once (the game) or collected (the data check).
class DataFaults {
public:
    enum class Mode { Throw, Collect };
    explicit DataFaults(Mode mode = Mode::Throw) : mode_(mode) {}

    /// The faults kept with their places; later ones are only counted, so that broken
    /// data of millions of rows cannot fill the memory with reports.
    static constexpr size_t kKeptFaults = 10000;

    /// Throws DataError in Throw mode; records the fault in Collect mode (once).
    void Report(DataFault fault);
    /// The first kKeptFaults faults.
    const std::vector<DataFault>& All() const { return faults_; }
    /// Every different fault reported, the ones not kept counted too.
    size_t Count() const { return count_; }
    bool Empty() const { return count_ == 0; }
    Mode mode() const { return mode_; }

private:
    Mode mode_;
    std::vector<DataFault> faults_;
    std::unordered_set<std::string> seen_;
    size_t count_ = 0;
};

/// A malformed cell or value, before the caller adds where it was found.
class CellError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace game
