// Labels, displays, progress bars and buttons.
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>

#include "common/text.h"
#include "runtime/qt/field.h"
#include "runtime/qt/look.h"

namespace qvbc::host::qt {
namespace {

// Serves both labels, which show the view's text, and displays, which show its value. Only a
// display gets the colour, the selectable text and the minimum width.
class TextField : public Field {
public:
    TextField(const ControlView& view, Sender sender) : Field(std::move(sender)) {
        label_->setTextFormat(Qt::PlainText);
        if (view.kind != ControlKind::Display) return;
        QPalette palette = label_->palette();
        // Lightness runs from 0 to 255, so the middle decides between dark blue text on a light
        // window and pale blue on a dark one.
        const bool lightDesktop = palette.window().color().lightness() > 128;
        palette.setColor(QPalette::WindowText, lightDesktop ? QColor(0x1F, 0x4E, 0x79) : QColor(0x9D, 0xC3, 0xE6));
        label_->setPalette(palette);
        label_->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // Must follow the interaction flags: making a QLabel selectable by mouse also lets it take
        // the focus on a click.
        label_->setFocusPolicy(Qt::NoFocus);
        // The minimum stops at 24 characters, so a display 60 wide can still shrink to that.
        label_->setMinimumWidth(widthOf(std::min<std::size_t>(view.width, 24), *label_));
    }

    QWidget& widget() override { return *label_; }

private:
    void showValue(const ControlView& view) override {
        constexpr int longestLine = 90;
        const QString text = qs(view.kind == ControlKind::Display ? view.value : view.text);
        label_->setWordWrap(text.size() > longestLine);
        label_->setText(text);
    }

    QLabel* label_ = new QLabel;
};

class ProgressField : public Field {
public:
    using Field::Field;
    QWidget& widget() override { return *bar_; }

private:
    void showValue(const ControlView& view) override {
        // QProgressBar ignores a value outside its range, 0 to 100 by default; clamped, 130 shows
        // as 100 instead of leaving the old figure.
        bar_->setValue(static_cast<int>(std::clamp(toNumber(view.value), 0L, 100L)));
    }

    QProgressBar* bar_ = new QProgressBar;
};

// A double click presses it once: a second press would pay a payroll again.
class SinglePressButton : public QPushButton {
    // Qt sends the second press of a double click here, and the default handler would treat it as
    // an ordinary press. Accepting it without more leaves the button up, so the release that
    // follows emits no click.
    void mouseDoubleClickEvent(QMouseEvent* event) override { event->accept(); }
};

class ButtonField : public Field {
public:
    ButtonField(const ControlView& view, Sender sender) : Field(std::move(sender)) {
        button_->setDefault(view.role == ButtonRole::Default);
        // Clicking it does not leave the entry in hand, whose check could keep the user from getting out.
        if (view.role == ButtonRole::Cancel) button_->setFocusPolicy(Qt::TabFocus);
        button_->setAccessibleName(qs(view.tip));
        QObject::connect(button_, &QPushButton::clicked, [this] { send(UserAction::Kind::Press); });
    }

    QWidget& widget() override { return *button_; }

private:
    void showValue(const ControlView& view) override {
        // face_ is empty before the first call, so even a button without text or icon gets past
        // this test once.
        if (face_ == std::pair(view.text, view.icon)) return;
        face_ = {view.text, view.icon};

        const QIcon icon = iconOf(view.icon, view.role);
        const bool wordless = view.text.empty() || view.text == "..." || view.role == ButtonRole::Calendar;
        button_->setIcon(icon);
        if (!wordless) {
            button_->setText(qs(view.text));
        } else if (icon.isNull()) {
            // With neither words nor a picture, the face comes from the tip or from the icon
            // file's name up to its first dot, so "lupa.ico" offers "lupa".
            button_->setText(view.icon.empty() ? "..." : qs(orElse(view.tip, split(view.icon, '.').front())));
        }
        if (button_->text().isEmpty() || button_->text() == "...") button_->setFixedWidth(widthOf(2, *button_) + 4);
    }

    QPushButton* button_ = new SinglePressButton;
    std::optional<std::pair<std::string, std::string>> face_;
};

}  // namespace

std::unique_ptr<Field> makeText(const ControlView& view, Sender sender) {
    return std::make_unique<TextField>(view, std::move(sender));
}

std::unique_ptr<Field> makeProgress(Sender sender) {
    return std::make_unique<ProgressField>(std::move(sender));
}

std::unique_ptr<Field> makeButton(const ControlView& view, Sender sender) {
    return std::make_unique<ButtonField>(view, std::move(sender));
}

}  // namespace qvbc::host::qt
