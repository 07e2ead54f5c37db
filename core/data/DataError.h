#pragma once
// Faults of the packaged data (sheets, localisation files, configuration
// assets). The game stops with the first one; the data check collects them all.
#include <stdexcept>
#include <string>
#include <vector>

namespace game {

/// Where a fault was found and what is wrong. Empty parts are left out of the text.
struct DataFault {
    std::string source;  ///< sheet name ("DINOS") or resource name ("config/GameConfig")
    int row = 0;         ///< line of the file, from 1 (the header is line 1); 0 when not about a line
    std::string column;  ///< sheet column
    std::string field;   ///< field path inside a document ("Languages[0].Code")
    std::string message; ///< what is wrong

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

    /// Throws DataError in Throw mode; records the fault in Collect mode.
    void Report(DataFault fault);
    const std::vector<DataFault>& All() const { return faults_; }
    bool Empty() const { return faults_.empty(); }
    Mode mode() const { return mode_; }

private:
    Mode mode_;
    std::vector<DataFault> faults_;
};

/// A malformed cell or value, before the caller adds where it was found.
class CellError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace game
