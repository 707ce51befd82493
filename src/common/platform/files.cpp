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
    const std::vector<std::string> troubles = placeAll(machine, staged);
    if (!troubles.empty()) throw Failure(join(troubles, "|"));
}

std::vector<std::string> placeAll(Files& machine, const std::vector<std::unique_ptr<StagedFile>>& staged) {
    std::vector<std::string> troubles;
    std::set<std::string> folders;
    for (const std::unique_ptr<StagedFile>& each : staged) {
        try {
            each->publish();
            folders.insert(each->folder());
        } catch (const Failure& failure) {
            troubles.emplace_back(failure.what());
        }
    }
    // One sync of each folder, however many files: a run that writes a file for each employee renames thousands.
    for (const std::string& folder : folders) machine.makeLasting(folder);
    return troubles;
}

}  // namespace qvbc
