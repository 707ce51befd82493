#include "common/platform/files.h"

#include <set>

#include "common/failure.h"
#include "common/text.h"

namespace qvbc {

namespace {

class OneByOne final : public Staging {
public:
    explicit OneByOne(Files& machine) : machine_(machine) {}
    std::unique_ptr<StagedFile> stage(std::string_view name, std::string_view bytes) override {
        return machine_.stage(name, bytes);
    }
    void makeLasting() override {}

private:
    Files& machine_;
};

}  // namespace

std::unique_ptr<Staging> Files::stageTogether() {
    return std::make_unique<OneByOne>(*this);
}

void publish(Files& machine, const std::vector<std::unique_ptr<StagedFile>>& staged) {
    std::vector<std::string> troubles;
    for (PlacingTrouble& trouble : placeAll(machine, staged)) troubles.push_back(std::move(trouble.why));
    if (!troubles.empty()) throw Failure(join(troubles, "|"));
}

std::vector<PlacingTrouble> placeAll(Files& machine, const std::vector<std::unique_ptr<StagedFile>>& staged) {
    std::vector<PlacingTrouble> troubles;
    std::set<std::string> folders;
    for (std::size_t i = 0; i < staged.size(); ++i) {
        try {
            staged[i]->publish();
            folders.insert(staged[i]->folder());
        } catch (const Failure& failure) {
            troubles.push_back({i, failure.what()});
        }
    }
    // One sync of each folder, however many files: a run that writes a file for each employee renames thousands.
    for (const std::string& folder : folders) machine.makeLasting(folder);
    return troubles;
}

}  // namespace qvbc
