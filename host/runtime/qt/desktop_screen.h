// Shows the procedures' windows with Qt. Their calls are queued for the thread that made the screen, which never
// waits for a procedure.
#pragma once

#include <QObject>
#include <QPointer>
#include <map>
#include <mutex>

#include "runtime/qt/form.h"

namespace qvbc::host::qt {

// The program around the screen. It is called on the screen's own thread.
class Desktop {
public:
    virtual ~Desktop() = default;

    virtual void post(int window, const UserAction& action) = 0;
    virtual void answer(int dialog, const std::optional<std::string>& answer) = 0;
    // The user chose "Terminar" in the halt window.
    virtual void endProgram() = 0;

    // After each redraw, the first of them before the form is on show. True when the desktop holds the form inside
    // a window of its own, and so shows and hides it itself.
    virtual bool hold(Form& form) = 0;
    virtual void closed(const Place& place) = 0;
    virtual void notified(const Place& place, int code, int parameter) = 0;
};

class DesktopScreen : public Screen {
public:
    explicit DesktopScreen(Desktop& desktop) : desktop_(desktop) {}
    ~DesktopScreen() override;

    void show(const Place& place, WindowView view, std::size_t served) override;
    void ask(const Place& place, const Dialog& dialog) override;
    void remove(const Place& place) override;
    void beep() override;
    void setClipboard(std::string_view text) override;
    bool openFile(const std::string& path) override;
    void notify(const Place& place, int code, int parameter) override;

    // The open ones, oldest first. Only for the screen's own thread.
    [[nodiscard]] std::vector<Form*> forms() const;

private:
    struct Redraw {
        WindowView view;
        std::size_t served = 0;
    };

    void later(std::function<void()> work);
    void draw(const Place& place);
    [[nodiscard]] QWidget* ownerOf(const Place& place) const;

    Desktop& desktop_;
    QObject queue_;
    std::map<int, QPointer<QWidget>> open_;  // windows and dialogs

    // Only a window's latest view is drawn, however fast a run reports its progress.
    std::mutex mutex_;
    std::map<int, Redraw> waiting_;
};

}  // namespace qvbc::host::qt
