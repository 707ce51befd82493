// Entries. What is typed reaches the procedure on Enter, or when the entry is left.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolTip>
#include <QValidator>

#include "common/amount.h"
#include "common/date.h"
#include "common/text.h"
#include "runtime/qt/field.h"
#include "runtime/qt/look.h"

namespace qvbc::host::qt {
namespace {

constexpr std::size_t widestFixed = 36;  // a wider entry grows with its window

// These must let through what is only half typed, such as "-" or "12.", or the next key could
// never follow. Whether the whole is a value is for complaint to say. The empty pattern of the
// other types matches any text.
QString patternOf(ValueType type) {
    switch (type) {
        case ValueType::Number: return R"(^-?\d{0,18}$)";
        case ValueType::Decimal: return R"(^-?\d*\.?\d*$)";
        case ValueType::Date: return R"(^[\d./-]*$)";
        default: return {};
    }
}

// The keys that an entry takes. Unlike a maximum length, this leaves a longer preset whole.
class Typable : public QValidator {
public:
    Typable(const ControlView& view, QObject* parent)
        : QValidator(parent), pattern_(patternOf(view.type)), width_(view.width) {}

    State validate(QString& text, int&) const override {
        // A width of 0 sets no limit. With a width of 5 the sixth character is refused as it is
        // typed, since nothing is ever called Intermediate.
        const bool fits = width_ == 0 || length(text.toStdString()) <= width_;
        return fits && text.contains(pattern_) ? Acceptable : Invalid;
    }

private:
    QRegularExpression pattern_;
    std::size_t width_;
};

// Long enough for a file's name, where there is room.
class LineEdit : public QLineEdit {
public:
    [[nodiscard]] QSize sizeHint() const override {
        return {widthOf(widestFixed, *this), QLineEdit::sizeHint().height()};
    }
};

// Keeps the user's typing apart from the procedure's value. Typing sets edited_, and settle clears
// it once the text is sent or thrown away; in between, new views change stored_ and leave the text
// alone. The private QObject is there for the event filter.
class EntryField : public Field, private QObject {
public:
    EntryField(const ControlView& view, Sender sender)
        : Field(std::move(sender)), type_(view.type), width_(view.width) {
        edit_->setValidator(new Typable(view, edit_));
        if (type_ == ValueType::Date) edit_->setPlaceholderText("dd.mm.aaaa");
        if (numeric()) edit_->setAlignment(Qt::AlignRight);
        if (view.readOnly) shade();
        edit_->setClearButtonEnabled(view.acceptsAsTyped);
        // A number without a width gets room for 14 characters; a text without one keeps 0 and
        // grows with the window.
        size(width_ == 0 && numeric() ? 14 : width_);

        edit_->installEventFilter(this);
        // Qt emits textEdited for the user's changes and not for setText, so a redraw never counts
        // as typing.
        connect(edit_, &QLineEdit::textEdited, [this, asTyped = view.acceptsAsTyped] {
            edited_ = true;
            // The complaint is asked for first, since accept would beep and turn red at a value
            // that is only half typed.
            if (asTyped && complaint().isEmpty()) accept();
        });
    }

    QWidget& widget() override { return *edit_; }
    [[nodiscard]] bool typing() const override { return edited_; }

    void takeFocus() override {
        edit_->setFocus();
        edit_->selectAll();
    }

    bool accept() override {
        // Leaving an untouched entry sends nothing, nor does leaving it just after Enter has sent
        // its text. A refused text stays edited, so the next attempt complains again.
        if (!edited_) return true;
        if (const QString why = complaint(); !why.isEmpty()) {
            edit_->setStyleSheet("QLineEdit { background: #ffd9d9; color: black }");
            QToolTip::showText(edit_->mapToGlobal(edit_->rect().bottomLeft()), why, edit_);
            QApplication::beep();
            return false;
        }
        settle();
        send(UserAction::Kind::Edit, 0, edit_->text().toStdString());
        return true;
    }

    void search() override {
        // Counting an unchanged text as edited makes accept send it once more. A read-only entry
        // is left out.
        edited_ = edited_ || (edit_->hasAcceptableInput() && !edit_->isReadOnly());
        if (accept()) edit_->selectAll();
    }

    void discard() override {
        // edited_ must be cleared too, or later views would go on sparing the text.
        settle();
        showStored();
    }

private:
    [[nodiscard]] bool numeric() const { return type_ == ValueType::Number || type_ == ValueType::Decimal; }

    void size(std::size_t characters) {
        // A width of 10 is fixed; one of 50, or 0, gets a minimum of 18 characters and may grow.
        if (characters == 0 || characters > widestFixed) {
            edit_->setMinimumWidth(widthOf(widestFixed / 2, *edit_));
        } else {
            edit_->setFixedWidth(widthOf(characters, *edit_) + 8);
        }
    }

    void shade() {
        QPalette palette = edit_->palette();
        palette.setBrush(QPalette::Base, palette.window());
        edit_->setPalette(palette);
        // Tab passes a read-only entry by, but a click still reaches it, to select and copy its
        // text.
        edit_->setFocusPolicy(Qt::ClickFocus);
    }

    // Why the text is no value for this entry; empty when it is one.
    [[nodiscard]] QString complaint() const {
        const std::string text = edit_->text().toStdString();
        // Needed beside the validator, because a preset longer than the width can still be too
        // long after an edit.
        if (width_ != 0 && length(text) > width_) return QString("Escriba a lo sumo %1 caracteres.").arg(width_);
        if (type_ == ValueType::Date && !Date::parse(text)) return "Escriba una fecha válida, como 16.03.2026.";
        // The pattern also admits a lone "-" or ".", so the parse has the last word.
        if (numeric() && !(edit_->hasAcceptableInput() && Amount::parse(text))) return "Escriba un número.";
        return {};
    }

    void settle() {
        edited_ = false;
        if (!edit_->styleSheet().isEmpty()) edit_->setStyleSheet({});
    }

    void showValue(const ControlView& view) override {
        stored_ = qs(view.value);
        edit_->setReadOnly(view.readOnly);
        if (!edited_) showStored();
    }

    // With the focus in the entry, "Ana " stays as typed when the procedure answers "Ana"; without
    // the focus it becomes "Ana".
    void showStored() {
        // The procedure drops trailing blanks, but the user may be about to type the next word.
        if (edit_->text() == stored_ || (edit_->hasFocus() && qs(clip(edit_->text().toStdString())) == stored_)) {
            return;
        }
        // Asked before setText, which drops the selection. An empty entry counts as selected, so
        // that typing replaces the value that arrives.
        const bool selected = edit_->hasSelectedText() || edit_->text().isEmpty();
        edit_->setText(stored_);
        if (!edit_->hasFocus()) {
            // Shows the beginning of a text too long for the entry, where setText leaves the
            // cursor at its end.
            edit_->setCursorPosition(0);
        } else if (selected) {
            edit_->selectAll();
        }
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FocusOut) {
            // A look at another window or at a menu is not leaving the entry.
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            // The focus is already gone, so a refused text stays behind in red.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) accept();
        } else if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab) {
            // True swallows the key: after a refused text the focus stays in the entry, and after
            // an accepted one Tab moves on.
            return !accept();
        }
        return false;
    }

    QLineEdit* edit_ = new LineEdit;
    ValueType type_;
    std::size_t width_;
    QString stored_;
    bool edited_ = false;
};

}  // namespace

std::unique_ptr<Field> makeEntry(const ControlView& view, Sender sender) {
    return std::make_unique<EntryField>(view, std::move(sender));
}

}  // namespace qvbc::host::qt
