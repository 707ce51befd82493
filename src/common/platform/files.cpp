#include "common/platform/files.h"

#include <algorithm>
#include <map>

#include "common/failure.h"
#include "common/text.h"

namespace qvbc {

std::string copyOf(std::string_view target, std::string_view run) {
    return cat(target, ".", run, ".nuevo");
}

void publish(Files& machine, const std::vector<std::unique_ptr<StagedFile>>& staged) {
    std::vector<std::string> troubles;
    for (PlacingTrouble& trouble : placeAll(machine, staged).troubles) troubles.push_back(std::move(trouble.why));
    if (!troubles.empty()) throw Failure(join(troubles, "|"));
}

Placed placeAll(Files& machine, const std::vector<std::unique_ptr<StagedFile>>& staged) {
    Placed placed;
    std::vector<PlacingTrouble>& troubles = placed.troubles;
    std::map<std::string, std::vector<std::size_t>> renamed;  // by folder
    for (std::size_t i = 0; i < staged.size(); ++i) {
        try {
            if (staged[i]->publish() == LeftOver::OwnLinesPlaced) placed.ownLinesOnly.push_back(i);
            renamed[staged[i]->folder()].push_back(i);
        } catch (const Failure& failure) {
            troubles.push_back({i, failure.what()});
        }
    }
    // One sync of each folder, however many files: a run that writes a file for each employee renames thousands.
    // Where it fails, a crash could still undo the renames, so those files count as not in place.
    for (const auto& [folder, files] : renamed) {
        try {
            machine.makeLasting(folder);
        } catch (const Failure& failure) {
            for (const std::size_t i : files) {
                troubles.push_back({i, notLasting(staged[i]->target(), failure.what()), true});
            }
        }
    }
    std::ranges::sort(troubles, {}, &PlacingTrouble::file);
    return placed;
}

std::string notLasting(std::string_view target, std::string_view reason) {
    return cat("No se pudo asegurar en el disco que el archivo ", target, " quedara en su lugar: ", reason);
}

}  // namespace qvbc
