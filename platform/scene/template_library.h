#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/template.h"
#include "platform/scene/asset_root.h"
#include "platform/scene/problems.h"

namespace fh {

/// The templates one scene load uses, read on first use and kept alive as long as the scene that points at
/// them (TemplateRef fields hold plain pointers into this library).
class TemplateLibrary {
public:
    explicit TemplateLibrary(AssetRoot root);
    TemplateLibrary(const TemplateLibrary&) = delete;
    TemplateLibrary& operator=(const TemplateLibrary&) = delete;

    /// "Coin" -> "templates/Coin.json"; a reference with a '/' or ending in ".json" is a path from the assets root.
    static std::string FileFor(std::string_view ref);

    /// The template for a TemplateRef field, read on first use; null when it cannot be had (*why says why, and
    /// the template's own faults go to problems, once). A template may point at itself: bullets spawn bullets.
    Template* Get(std::string_view ref, ProblemList& problems, std::string* why);
    /// As Get, for placing a copy of it: a template that is still being read would contain itself.
    const Template* ForCopy(std::string_view ref, ProblemList& problems, std::string* why);

    /// Files read so far, whatever their outcome.
    std::vector<std::string> Files() const;
    const AssetRoot& root() const { return root_; }

private:
    enum class State { Reading, Ready, Failed, Missing };
    struct Entry {
        std::unique_ptr<Template> tpl;
        State state = State::Reading;
    };
    Entry& Load(const std::string& file, ProblemList& problems);

    AssetRoot root_;
    std::map<std::string, Entry> entries_;
};

}  // namespace fh
