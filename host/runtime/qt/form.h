// A procedure's window on the desktop.
#pragma once

#include <QWidget>

#include "runtime/qt/field.h"
#include "runtime/qt/form_layout.h"
#include "runtime/screen.h"

namespace qvbc::host::qt {

// Each control's widget has the control's name as its object name.
class Form : public QWidget {
public:
    // A form with an owner is modal to that owner's windows, and to no others.
    Form(Place place, const WindowView& view, std::function<void(UserAction)> post, QWidget* owner = nullptr);
    ~Form() override;

    [[nodiscard]] const Place& place() const { return place_; }
    [[nodiscard]] const WindowView& view() const { return view_; }

    // Leaves showing and hiding the form itself to whoever holds it.
    void redraw(WindowView view, std::size_t served);
    // Posts the action after whatever is still being typed, and answers how many it has posted so far. While an
    // entry holds a text that is no value, the press of a button that would use it is held back: the answer is 0.
    std::size_t send(UserAction action);
    // Its window has closed: nothing more is posted.
    void retire();
    // Puts the cursor in the first control that wants it.
    void focusFirst();

private:
    using Test = std::function<bool(const ControlView&)>;

    std::vector<QWidget*> makeFields();
    void followListedOrder();
    void onKey(const QString& key, std::function<void()> act);
    void turnTab(int step);
    bool acceptTyping(const UserAction& before);
    void focus(std::size_t control);
    void fit();
    [[nodiscard]] QSize room() const;
    void fitScreen(bool opening);
    // The first control that the user can work and that passes the test.
    [[nodiscard]] std::optional<std::size_t> find(const Test& test) const;
    // The control that has the focus, if it passes the test.
    [[nodiscard]] std::optional<std::size_t> inHand(const Test& test) const;
    void enter();
    void chooseOnceServed();
    void escape();

    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

    Place place_;
    WindowView view_;
    std::function<void(UserAction)> post_;
    std::size_t sent_ = 0;
    std::size_t served_ = 0;
    std::optional<std::size_t> choosing_;  // the list whose highlighted row Enter chose in its search field
    std::vector<std::unique_ptr<Field>> fields_;
    FormLayout layout_;
    QSize wanted_;
    QMetaObject::Connection screenWatch_;
};

}  // namespace qvbc::host::qt
