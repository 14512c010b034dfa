/*
 * Collects faults and remarks while scenes are read, renders each fault as one line of text, and
 * can merge one list into another.
 */
#include "platform/scene/problems.h"

#include <algorithm>

namespace fh {

std::string SceneProblem::Text() const {
    std::string out = file;
    if (!object.empty()) out += ":" + object;
    if (!field.empty()) out += ":" + field;
    return out + ": " + message;
}

void ProblemList::Error(std::string file, std::string object, std::string field, std::string message) {
    errors_.push_back({std::move(file), std::move(object), std::move(field), std::move(message)});
}

void ProblemList::Note(const std::string& text) {
    if (std::find(notes_.begin(), notes_.end(), text) == notes_.end()) notes_.push_back(text);
}

void ProblemList::Append(const ProblemList& other) {
    errors_.insert(errors_.end(), other.errors_.begin(), other.errors_.end());
    // Notes go through Note() so that text already in this list is not added twice; errors are
    // copied as they are, repeats included.
    for (const auto& n : other.notes_) Note(n);
}

std::vector<std::string> ProblemList::ErrorLines() const {
    std::vector<std::string> out;
    out.reserve(errors_.size());
    for (const auto& e : errors_) out.push_back(e.Text());
    return out;
}

}  // namespace fh
