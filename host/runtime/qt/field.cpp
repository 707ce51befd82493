/*
 * Draws the procedure's views on a control's widget and sends the user's actions the other way,
 * without either undoing the other. send keeps the count that the sender answers, and redraw
 * compares it with the count served to tell a stale value. makeField picks the kind of field.
 */
#include "runtime/qt/field.h"

#include <QScopedValueRollback>
#include <QWidget>

#include "runtime/qt/look.h"

namespace qvbc::host::qt {

void Field::takeFocus() {
    widget().setFocus(Qt::TabFocusReason);
}

void Field::redraw(const ControlView& view, std::size_t served) {
    // After the third action, a view with 2 served leaves the value alone, yet its tip, enabling
    // and hiding still apply.
    if (served >= lastSent_) {
        // Restored on every way out, even when showValue throws; otherwise the field would stay
        // mute.
        const QScopedValueRollback drawing(drawing_, true);
        showValue(view);
    }
    widget().setToolTip(qs(view.tip));
    widget().setEnabled(!view.disabled);
    widget().setHidden(view.hidden);
}

void Field::send(UserAction::Kind kind, std::size_t index, std::string text) {
    if (drawing_) return;
    // An action that was held back answers 0, and max keeps the earlier count.
    lastSent_ = std::max(lastSent_, sender_({.kind = kind, .index = index, .text = std::move(text)}));
}

std::unique_ptr<Field> makeField(const ControlView& view, Sender sender) {
    switch (view.kind) {
        case ControlKind::Entry: return makeEntry(view, std::move(sender));
        case ControlKind::Check: return makeCheck(std::move(sender));
        case ControlKind::Option: return makeOption(view, std::move(sender));
        case ControlKind::DropList: return makeDropList(view, std::move(sender));
        case ControlKind::Button: return makeButton(view, std::move(sender));
        case ControlKind::Progress: return makeProgress(std::move(sender));
        case ControlKind::Preview: return makePreview(view, std::move(sender));
        case ControlKind::List:
            return view.list.levels ? makeTree(std::move(sender)) : makeList(view, std::move(sender));
        default: return makeText(view, std::move(sender));
    }
}

}  // namespace qvbc::host::qt
