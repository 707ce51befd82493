#include "runtime/runtime.h"

#include <malloc.h>

#include <algorithm>

#include "common/placing/placing_at_start.h"
#include "runtime/procedure_thread.h"

namespace qvbc::host {
namespace {

std::vector<Variable> allGlobals(Glo& glo, Pwf& pwf) {
    return {
#define GLO(name, type, first) {"GLO:" #name, glo.name},
#define PWF(name, type, first) {"PWF:" #name, pwf.name},
#include "common/platform/globals.def"
#undef GLO
#undef PWF
    };
}

}  // namespace

Runtime::Runtime(Machine machine, Screen& screen) : shared_(std::make_unique<Shared>(std::move(machine), screen)) {
    // One procedure works at a time. A thread's own heap grows a few pages at a call, which a payroll's answer
    // from the server, held whole by the driver, turns into tens of thousands of calls; the shared heap grows in
    // larger steps.
    mallopt(M_ARENA_MAX, 1);
}

Runtime::~Runtime() {
    shutDown();
    shared_->threads.clear();
}

void Runtime::initialise(ErrorManager* errors, IniFile* ini, const std::function<void()>& meanwhile) {
    const auto untilIdle = [&] {
        if (!meanwhile) return waitUntilIdle();
        std::unique_lock lock(shared_->mutex);
        while (
            !shared_->changed.wait_for(lock, std::chrono::milliseconds(20), [this] { return shared_->idle(); })) {
            lock.unlock();
            meanwhile();
            lock.lock();
        }
    };
    if (const auto& before = shared_->machine.beforeInit) {
        std::exception_ptr stopped;
        start([&](Session& session) {
            try {
                before(session);
            } catch (...) {
                stopped = std::current_exception();
            }
        });
        untilIdle();
        if (stopped) std::rethrow_exception(stopped);
    }
    start("QVBC0:INIT@F10ERRORCLASS8INICLASS", {.errors = errors, .ini = ini});
    untilIdle();
    // Before any window: a run that committed its ledger and was stopped before its files were all in place is
    // finished now, so that nobody pays its lines again.
    start([](Session& session) {
        if (const auto notice = finishWaitingFiles(session)) {
            session.show({*notice, "Atencion", Icon::Exclamation});
        }
    });
    untilIdle();
}

void Runtime::shutDown() {
    {
        const std::lock_guard lock(shared_->mutex);
        if (std::exchange(shared_->closing, true)) return;
        shared_->changed.notify_all();
    }
    // From now on nothing waits for the user, so idle means ended.
    waitUntilIdle();
    start("QVBC0:KILL@F");
    waitUntilIdle();
}

std::vector<std::string> Runtime::exports() const {
    std::vector<std::string> names;
    for (const Export& each : shared_->module.exports()) names.emplace_back(each.name);
    return names;
}

int Runtime::start(std::string_view exportName, Call call) {
    const EntryPoint entry = shared_->find(exportName);
    return entry == nullptr ? 0
                            : start([entry, call = std::move(call)](Session& session) { entry(session, call); });
}

int Runtime::start(std::function<void(Session&)> procedure) {
    return shared_->start(std::move(procedure));
}

bool Runtime::running(int thread) const {
    const std::lock_guard lock(shared_->mutex);
    return std::ranges::any_of(
        shared_->threads, [&](const ProcedureThread& each) { return each.number() == thread && !each.ended(); });
}

void Runtime::post(int window, const UserAction& action) {
    const std::lock_guard lock(shared_->mutex);
    for (ProcedureThread& thread : shared_->threads) thread.post(window, action);
    shared_->changed.notify_all();
}

void Runtime::answer(int dialog, const std::optional<std::string>& answer) {
    const std::lock_guard lock(shared_->mutex);
    for (ProcedureThread& thread : shared_->threads) thread.answer(dialog, answer);
    shared_->changed.notify_all();
}

void Runtime::waitUntilIdle() {
    std::unique_lock lock(shared_->mutex);
    shared_->changed.wait(lock, [this] { return shared_->idle(); });
}

bool Runtime::idle() const {
    const std::lock_guard lock(shared_->mutex);
    return shared_->idle();
}

void Runtime::setGlobal(std::string_view name, std::string_view value) {
    const std::lock_guard lock(shared_->mutex);
    for (const Variable& global : allGlobals(shared_->glo, shared_->pwf)) {
        if (!sameCode(global.name(), name)) continue;
        if (!global.set(value)) throw Failure(cat("\"", value, "\" no es un valor válido para ", name, "."));
        return;
    }
    throw Failure(cat("No existe la variable ", name, "."));
}

void Runtime::fixClock(Moment moment) {
    const std::lock_guard lock(shared_->mutex);
    shared_->fixedClock = moment;
}

}  // namespace qvbc::host
