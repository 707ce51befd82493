// Check boxes, options and drop lists.
#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>

#include "runtime/qt/field.h"
#include "runtime/qt/look.h"

namespace qvbc::host::qt {
namespace {

// -1 when the value is none of the choices.
int chosenIn(const ControlView& view) {
    // The first match counts when two choices share a value. With the values A, B and C, a view
    // whose value is C gives 2, which is also the button's id or the list's row below, since both
    // are built in the order of the choices.
    const auto found = std::ranges::find(view.choices, view.value, &Choice::value);
    return found == view.choices.end() ? -1 : static_cast<int>(found - view.choices.begin());
}

class CheckField : public Field {
public:
    explicit CheckField(Sender sender) : Field(std::move(sender)) {
        // Qt emits clicked for the user's clicks and not for setChecked, so a drawn value does not
        // come back as an edit.
        QObject::connect(box_, &QCheckBox::clicked,
                         [this](bool ticked) { send(UserAction::Kind::Edit, 0, ticked ? "1" : "0"); });
    }

    QWidget& widget() override { return *box_; }

private:
    void showValue(const ControlView& view) override {
        box_->setText(qs(view.text));
        // Any value but "1", an empty one included, shows as unticked.
        box_->setChecked(view.value == "1");
    }

    QCheckBox* box_ = new QCheckBox;
};

class OptionField : public Field {
public:
    OptionField(const ControlView& view, Sender sender) : Field(std::move(sender)) {
        // Labels of 20, 20 and 20 stay side by side, since 60 is not more than 60; one more stacks
        // the buttons.
        constexpr std::size_t lettersInALine = 60;
        std::size_t letters = 0;
        for (const Choice& choice : view.choices) letters += choice.label.size();
        auto* layout =
            new QBoxLayout(letters > lettersInALine ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, box_);
        layout->setContentsMargins({});

        for (const Choice& choice : view.choices) {
            auto* button = new QRadioButton(qs(choice.label));
            // The count before the button is added gives the ids 0, 1, 2 and so on, the positions
            // that chosenIn answers.
            buttons_->addButton(button, layout->count());
            layout->addWidget(button);
            // The value is copied into the handler, because the view is only borrowed for the
            // constructor.
            QObject::connect(button, &QRadioButton::clicked,
                             [this, value = choice.value] { send(UserAction::Kind::Edit, 0, value); });
        }
    }

    QWidget& widget() override { return *box_; }

    void takeFocus() override {
        // With nothing chosen checkedId is -1, and the first button takes the focus. A group
        // without choices has no button to give it to.
        if (auto* button = buttons_->button(std::max(buttons_->checkedId(), 0))) button->setFocus();
    }

private:
    void showValue(const ControlView& view) override {
        const int chosen = chosenIn(view);
        if (chosen == buttons_->checkedId()) return;
        // Only a group that is not exclusive can be left with nothing chosen.
        buttons_->setExclusive(false);
        for (QAbstractButton* button : buttons_->buttons()) button->setChecked(false);
        buttons_->setExclusive(true);
        if (chosen >= 0) buttons_->button(chosen)->setChecked(true);
    }

    QWidget* box_ = new QWidget;
    QButtonGroup* buttons_ = new QButtonGroup(box_);
};

class DropListField : public Field {
public:
    DropListField(const ControlView& view, Sender sender) : Field(std::move(sender)) {
        for (const Choice& choice : view.choices) box_->addItem(qs(choice.label), qs(choice.value));
        box_->setMaxVisibleItems(20);
        // Qt emits activated when the user picks a row, even the current one again, and not for
        // setCurrentIndex.
        QObject::connect(box_, &QComboBox::activated,
                         [this] { send(UserAction::Kind::Edit, 0, box_->currentData().toString().toStdString()); });
    }

    QWidget& widget() override { return *box_; }

private:
    void showValue(const ControlView& view) override {
        // An index of -1 leaves the box blank, where Qt would otherwise show the first row added.
        if (chosenIn(view) != box_->currentIndex()) box_->setCurrentIndex(chosenIn(view));
    }

    QComboBox* box_ = new QComboBox;
};

}  // namespace

std::unique_ptr<Field> makeCheck(Sender sender) {
    return std::make_unique<CheckField>(std::move(sender));
}

std::unique_ptr<Field> makeOption(const ControlView& view, Sender sender) {
    return std::make_unique<OptionField>(view, std::move(sender));
}

std::unique_ptr<Field> makeDropList(const ControlView& view, Sender sender) {
    return std::make_unique<DropListField>(view, std::move(sender));
}

}  // namespace qvbc::host::qt
