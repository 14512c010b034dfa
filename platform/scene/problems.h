#pragma once
#include <string>
#include <vector>

namespace fh {

/// One fault in level data, placed so a designer can find it: file, object path, field.
struct SceneProblem {
    std::string file;     ///< as shown to people: "assets/scenes/level_shell.json"
    std::string object;   ///< "/Level/HUD/Coin icon"; empty when the file as a whole is at fault
    std::string field;    ///< "PlayerController.speed"; empty when the object as a whole is at fault
    std::string message;  ///< "expected float, got string"
    /// "file:object:field: message", leaving out the parts that are empty.
    std::string Text() const;
};

/// Problems and notes gathered while reading. Loading may run on a worker thread, so nothing here logs.
class ProblemList {
public:
    void Error(std::string file, std::string object, std::string field, std::string message);
    /// A remark that is not a fault (a rule skipped because its class is not built yet); kept once.
    void Note(const std::string& text);
    void Append(const ProblemList& other);

    bool hasErrors() const { return !errors_.empty(); }
    std::size_t errorCount() const { return errors_.size(); }
    const std::vector<SceneProblem>& errors() const { return errors_; }
    const std::vector<std::string>& notes() const { return notes_; }
    /// Every error as one "file:object:field: message" line.
    std::vector<std::string> ErrorLines() const;

private:
    std::vector<SceneProblem> errors_;
    std::vector<std::string> notes_;
};

}  // namespace fh
