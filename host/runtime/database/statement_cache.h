// Compiling a statement costs more than running it, and a run repeats a few for every employee.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

namespace qvbc::host {

template <typename Compiled>
class StatementCache {
public:
    // The one kept for `pattern`, or a new one from `compile` when there is none or a cursor is still reading it.
    template <typename Compile>
    std::shared_ptr<Compiled> get(const std::string& pattern, Compile compile) {
        const auto found = kept_.find(pattern);
        if (found != kept_.end() && found->second.use_count() == 1) return found->second;
        std::shared_ptr<Compiled> made = compile(pattern);
        if (kept_.size() >= mostKept) clear();
        return kept_[pattern] = std::move(made);
    }

    void clear() { kept_.clear(); }

private:
    static constexpr std::size_t mostKept = 256;
    std::unordered_map<std::string, std::shared_ptr<Compiled>> kept_;
};

}  // namespace qvbc::host
