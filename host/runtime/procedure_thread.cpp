#include "runtime/procedure_thread.h"

#include <algorithm>

#include "common/platform/patience.h"

namespace qvbc::host {
namespace {

EntryPoint entryIn(const std::vector<Export>& exports, std::string_view name) {
    const auto found = std::ranges::find_if(exports, [&](const Export& each) { return each.name == name; });
    return found == exports.end() ? nullptr : found->entry;
}

}  // namespace

Shared::Shared(Machine parts, Screen& on) : machine(std::move(parts)), screen(on), module(machine.module) {}

EntryPoint Shared::find(std::string_view exportName) const {
    const EntryPoint own = entryIn(module.exports(), exportName);
    return own != nullptr ? own : entryIn(machine.siblings, exportName);
}

int Shared::start(std::function<void(Session&)> procedure) {
    const std::lock_guard lock(mutex);
    threads.remove_if([](const ProcedureThread& thread) { return thread.ended(); });
    return threads.emplace_back(*this, ++lastThread, std::move(procedure)).number();
}

bool Shared::idle() const {
    return std::ranges::all_of(threads, &ProcedureThread::idle);
}

// Keeps a window or dialog on top of its thread's others for as long as it lives.
class ProcedureThread::Opened {
public:
    Opened(ProcedureThread& thread, Window* window) : thread_(thread) {
        const std::lock_guard lock(thread.shared_.mutex);
        thread.dropMail();
        place = {++thread.shared_.lastPlace, thread.number_,
                 thread.layers_.empty() ? 0 : thread.layers_.back().place.id};
        thread.layers_.push_back({place, window});
    }
    ~Opened() {
        {
            const std::lock_guard lock(thread_.shared_.mutex);
            thread_.layers_.pop_back();
        }
        thread_.shared_.screen.remove(place);
    }
    Opened(const Opened&) = delete;
    Opened& operator=(const Opened&) = delete;

    Place place;

private:
    ProcedureThread& thread_;
};

ProcedureThread::ProcedureThread(Shared& shared, int number, std::function<void(Session&)> procedure)
    : shared_(shared),
      number_(number),
      db_(std::in_place, shared.machine.connect, shared.machine.company),
      thread_([this, procedure = std::move(procedure)] { main(procedure); }) {}

ProcedureThread::~ProcedureThread() {
    thread_.join();
}

void ProcedureThread::main(const std::function<void(Session&)>& procedure) {
    std::unique_lock lock(shared_.mutex);
    takeTurn(lock);
    lock.unlock();
    // Whatever this procedure asks of a database that another program holds, it waits for in a window.
    db_->waitWith(waitingWindow(*this));
    try {
        procedure(*this);
    } catch (const std::exception& failure) {
        ErrorManager().report(*this, failure, "");
    }
    printing_.reset();
    suite_.reset();
    db_.reset();

    lock.lock();
    state_ = State::Ended;
    shared_.turn = nullptr;
    shared_.changed.notify_all();
}

bool ProcedureThread::takeTurn(std::unique_lock<std::mutex>& lock) {
    state_ = State::WantsTurn;
    shared_.changed.notify_all();
    // Of those that want it, the oldest goes first, so that procedures open in the order they were started.
    const auto isNext = [this] {
        return &*std::ranges::find(shared_.threads, State::WantsTurn, &ProcedureThread::state_) == this;
    };
    shared_.changed.wait(lock, [&] { return shared_.turn == this || (shared_.turn == nullptr && isNext()); });
    shared_.turn = this;
    state_ = State::Running;
    return std::exchange(shared_.lastToRun, number_) != number_;
}

bool ProcedureThread::idle() const {
    switch (state_) {
        case State::WantsTurn: return shared_.turn != nullptr && shared_.turn != this;
        case State::WaitsForUser: return !hasMail();
        case State::Running: return false;
        case State::Ended: return true;
    }
    return true;
}

bool ProcedureThread::hasMail() const {
    return shared_.closing || !layers_.back().mail.empty();
}

UserAction ProcedureThread::takeMail() {
    Layer& top = layers_.back();
    if (top.mail.empty()) return {};  // closing
    UserAction action = std::move(top.mail.front());
    top.mail.pop_front();
    if (action.kind != UserAction::Kind::Signal) ++top.served;
    return action;
}

// What the user did while the window was busy was meant for the window as it was then.
void ProcedureThread::dropMail() {
    if (layers_.empty()) return;
    layers_.back().served += std::erase_if(
        layers_.back().mail, [](const UserAction& action) { return action.kind != UserAction::Kind::Signal; });
}

void ProcedureThread::post(int window, const UserAction& action) {
    for (Layer& layer : layers_) {
        if (layer.place.id != window || layer.window == nullptr) continue;
        if (&layer == &layers_.back() || action.kind == UserAction::Kind::Signal) {
            layer.mail.push_back(action);
        } else {
            ++layer.served;
        }
    }
}

void ProcedureThread::answer(int dialog, const std::optional<std::string>& text) {
    if (layers_.empty() || layers_.back().place.id != dialog || layers_.back().window != nullptr) return;
    layers_.back().mail.push_back(
        {.kind = text ? UserAction::Kind::Edit : UserAction::Kind::Close, .text = text.value_or("")});
}

void ProcedureThread::redraw() {
    for (const Layer& layer : layers_) {
        if (layer.window == nullptr) continue;
        std::unique_lock lock(shared_.mutex);
        const std::size_t served = layer.served;
        lock.unlock();
        shared_.screen.show(layer.place, layer.window->view(), served);
    }
}

UserAction ProcedureThread::waitForUser() {
    for (const Layer& layer : layers_) {
        if (layer.window != nullptr) layer.window->remember();
    }

    std::unique_lock lock(shared_.mutex);
    state_ = State::WaitsForUser;
    if (exclusive_ == 0) shared_.turn = nullptr;
    shared_.changed.notify_all();
    shared_.changed.wait(lock, [this] { return hasMail(); });
    const bool othersHaveRun = takeTurn(lock);
    UserAction action = takeMail();
    lock.unlock();

    for (const Layer& layer : layers_) {
        if (othersHaveRun && layer.window != nullptr) layer.window->restore();
    }
    return action;
}

Response ProcedureThread::run(Window& window) {
    const Opened opened(*this, &window);
    while (!window.response()) {
        redraw();
        const UserAction action = waitForUser();
        try {
            window.handle(action);
        } catch (const std::exception& failure) {
            if (!window.report(failure)) ErrorManager().report(*this, failure, "");
        }
    }
    return *window.response();
}

void ProcedureThread::showDuring(Window& window, const Handler& work) {
    window.setWorking(true);
    const Opened opened(*this, &window);
    redraw();
    work();
}

void ProcedureThread::display() {
    std::unique_lock lock(shared_.mutex);
    while (!layers_.empty() && layers_.back().window->working() && !layers_.back().mail.empty()) {
        const UserAction action = takeMail();
        lock.unlock();
        layers_.back().window->handleWhileWorking(action);
        lock.lock();
    }
    lock.unlock();
    redraw();
}

std::optional<std::string> ProcedureThread::ask(const Dialog& dialog) {
    const Opened opened(*this, nullptr);
    redraw();
    shared_.screen.ask(opened.place, dialog);
    UserAction answer = waitForUser();
    if (answer.kind == UserAction::Kind::Close) return std::nullopt;
    return std::move(answer.text);
}

void ProcedureThread::exclusively(const Handler& work) {
    struct Held {
        ProcedureThread& thread;
        ~Held() {
            --thread.exclusive_;
            // A second click on the button that started the work must not start it again.
            const std::lock_guard lock(thread.shared_.mutex);
            thread.dropMail();
        }
    };
    ++exclusive_;
    const Held held{*this};
    work();
}

Suite& ProcedureThread::suite() {
    if (!suite_) suite_ = shared_.machine.makeSuite(*this);
    return *suite_;
}

Printing& ProcedureThread::printing() {
    if (!shared_.machine.makePrinting) throw Failure("Este programa no puede imprimir informes.");
    if (!printing_) printing_ = shared_.machine.makePrinting(*this);
    return *printing_;
}

Moment ProcedureThread::now() {
    return shared_.fixedClock ? *shared_.fixedClock : localTime();
}

int ProcedureThread::openFile(std::string_view name) {
    constexpr int opened = 33;
    constexpr int fileNotFound = 2;
    constexpr int noAssociatedProgram = 31;
    if (!files().exists(name)) return fileNotFound;
    return shared_.screen.openFile(files().resolve(name)) ? opened : noAssociatedProgram;
}

int ProcedureThread::start(std::string_view exportName, const Call& call) {
    const EntryPoint entry = shared_.find(exportName);
    return entry == nullptr ? 0 : shared_.start([entry, call](Session& session) { entry(session, call); });
}

int ProcedureThread::call(std::string_view exportName, const Call& call) {
    const EntryPoint entry = shared_.find(exportName);
    if (entry == nullptr) throw Failure(cat("El procedimiento ", exportName, " no está instalado."));
    return entry(*this, call);
}

int ProcedureThread::callLibrary(std::string_view path, std::string_view exportName) {
    constexpr int notLoaded = 1;
    constexpr int noSuchExport = 2;
    // A bare name is looked for beside the module, where the desktop's own loader looks first; never in the
    // current folder, which a clerk's documents may share.
    const bool bare = path.find_first_of("/\\") == std::string_view::npos && !(path.size() > 1 && path[1] == ':');
    const std::filesystem::path where = bare
                                            ? std::filesystem::absolute(shared_.machine.module).parent_path() / path
                                            : std::filesystem::path(files().resolve(path));
    EntryPoint entry = nullptr;
    try {
        // It stays loaded: a failure that it throws is shown after it has returned.
        entry = entryIn(shared_.bankLibraries.emplace_back(where).exports(), exportName);
    } catch (const Failure&) {
        return notLoaded;
    }
    if (entry == nullptr) return noSuchExport;
    entry(*this, {});
    return 0;
}

void ProcedureThread::notifyShell(int code, int parameter) {
    shared_.screen.notify(layers_.empty() ? Place{.thread = number_} : layers_.front().place, code, parameter);
}

}  // namespace qvbc::host
