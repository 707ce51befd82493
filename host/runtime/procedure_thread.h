// The inside of the runtime: what its threads share, and the session of one of them.
#pragma once

#include <condition_variable>
#include <list>
#include <mutex>
#include <thread>

#include "runtime/runtime.h"
#include "runtime/system.h"

namespace qvbc::host {

class ProcedureThread;

struct Shared {
    Shared(Machine parts, Screen& on);

    [[nodiscard]] EntryPoint find(std::string_view exportName) const;
    int start(std::function<void(Session&)> procedure);
    // With the mutex held.
    [[nodiscard]] bool idle() const;

    Machine machine;
    Screen& screen;
    Library module;

    // Whoever has the turn has these.
    std::list<Library> bankLibraries;
    Glo glo;
    Pwf pwf;
    std::optional<Moment> fixedClock;

    // The mutex guards the rest, and each thread's state and mail.
    mutable std::mutex mutex;
    std::condition_variable changed;
    std::list<ProcedureThread> threads;
    const ProcedureThread* turn = nullptr;
    int lastToRun = 0;
    int lastThread = 1;  // the shell's own
    int lastPlace = 0;
    bool closing = false;
};

class ProcedureThread final : public Session {
public:
    // With the mutex held.
    ProcedureThread(Shared& shared, int number, std::function<void(Session&)> procedure);
    ~ProcedureThread() override;
    [[nodiscard]] int number() const { return number_; }
    [[nodiscard]] bool ended() const { return state_ == State::Ended; }
    [[nodiscard]] bool idle() const;
    void post(int window, const UserAction& action);
    void answer(int dialog, const std::optional<std::string>& text);

    Glo& glo() override { return shared_.glo; }
    Pwf& pwf() override { return shared_.pwf; }
    Buffers& buffers() override { return buffers_; }
    Database& db() override { return *db_; }
    Files& files() override { return *shared_.machine.files; }
    Suite& suite() override;
    Printing& printing() override;
    Moment now() override;

    Response run(Window& window) override;
    void showDuring(Window& window, const Handler& work) override;
    void display() override;
    std::optional<std::string> ask(const Dialog& dialog) override;
    void beep() override { shared_.screen.beep(); }
    void setClipboard(std::string_view text) override { shared_.screen.setClipboard(text); }
    int openFile(std::string_view name) override;
    void exclusively(const Handler& work) override;

    int start(std::string_view exportName, const Call& call) override;
    int call(std::string_view exportName, const Call& call) override;
    int callLibrary(std::string_view path, std::string_view exportName) override;
    void notifyShell(int code, int parameter) override;

private:
    enum class State { WantsTurn, Running, WaitsForUser, Ended };

    // An open window, or a dialog when `window` is null.
    struct Layer {
        Place place;
        Window* window = nullptr;
        std::deque<UserAction> mail = {};
        std::size_t served = 0;
    };
    class Opened;

    void main(const std::function<void(Session&)>& procedure);
    // Answers whether another thread has run since this one last did.
    bool takeTurn(std::unique_lock<std::mutex>& lock);
    UserAction waitForUser();
    void redraw();
    // With the mutex held.
    [[nodiscard]] bool hasMail() const;
    UserAction takeMail();
    void dropMail();

    Shared& shared_;
    int number_;
    State state_ = State::WantsTurn;
    std::deque<Layer> layers_;  // the topmost last
    int exclusive_ = 0;

    Buffers buffers_;
    std::optional<Database> db_;
    std::unique_ptr<Suite> suite_;
    std::shared_ptr<Printing> printing_;
    std::thread thread_;
};

}  // namespace qvbc::host
