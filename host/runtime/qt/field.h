// The widget of one control, and its two-way traffic with the procedure.
#pragma once

#include <functional>
#include <memory>

#include "common/platform/view.h"

class QWidget;

namespace qvbc::host::qt {

// Posts an action, and answers how many the window has posted with it; 0 when it was held back.
using Sender = std::function<std::size_t(UserAction)>;

class Field {
public:
    explicit Field(Sender sender) : sender_(std::move(sender)) {}
    virtual ~Field() = default;
    Field(const Field&) = delete;
    Field& operator=(const Field&) = delete;

    // It belongs to the form, once that has laid it out.
    virtual QWidget& widget() = 0;
    virtual void takeFocus();

    // Whether it holds typing that the procedure has not been told.
    [[nodiscard]] virtual bool typing() const { return false; }
    // Tells the procedure what was typed. False when that is no value for this control.
    virtual bool accept() { return true; }
    // Tells it the text even when that is unchanged, to find the next match.
    virtual void search() {}
    // Goes back to the procedure's value.
    virtual void discard() {}

    // A view from before the procedure served this field's last action leaves the value as the user put it.
    void redraw(const ControlView& view, std::size_t served);

protected:
    virtual void showValue(const ControlView& view) = 0;
    // Nothing is sent for what showValue itself does to the widget.
    void send(UserAction::Kind kind, std::size_t index = 0, std::string text = {});

private:
    Sender sender_;
    std::size_t lastSent_ = 0;
    bool drawing_ = false;
};

// The one place that knows which widget serves which kind of control.
std::unique_ptr<Field> makeField(const ControlView& view, Sender sender);

// Widgets whose vertical size policy is Expanding get the window's spare height, and a line's whole width.
std::unique_ptr<Field> makeText(const ControlView& view, Sender sender);
std::unique_ptr<Field> makeProgress(Sender sender);
std::unique_ptr<Field> makeButton(const ControlView& view, Sender sender);
std::unique_ptr<Field> makeEntry(const ControlView& view, Sender sender);
std::unique_ptr<Field> makeCheck(Sender sender);
std::unique_ptr<Field> makeOption(const ControlView& view, Sender sender);
std::unique_ptr<Field> makeDropList(const ControlView& view, Sender sender);
std::unique_ptr<Field> makeList(const ControlView& view, Sender sender);
std::unique_ptr<Field> makeTree(Sender sender);
std::unique_ptr<Field> makePreview(const ControlView& view, Sender sender);

}  // namespace qvbc::host::qt
