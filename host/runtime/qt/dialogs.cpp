/*
 * Builds the boxes that put a procedure's question to the user, and wires each so that closing it
 * gives one reply. makeDialog picks the builder by kind, sets the modality and returns the box
 * unshown. Message and halt boxes look at the clicked button once they finish, while the calendar
 * and the file dialogs tell accepted from rejected. The handlers hold their own copies of the
 * replies, so the caller's may go as soon as the box is made.
 */
#include "runtime/qt/dialogs.h"

#include <QBoxLayout>
#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>

#include "common/text.h"
#include "runtime/qt/look.h"

namespace qvbc::host::qt {
namespace {

// Serves for reading the preset and for writing the answer, so 16.03.2026 goes in and comes back
// in the same shape.
constexpr auto dateShape = "dd.MM.yyyy";

QMessageBox::Icon iconFor(Icon icon) {
    switch (icon) {
        case Icon::Information: return QMessageBox::Information;
        case Icon::Question: return QMessageBox::Question;
        case Icon::Exclamation: return QMessageBox::Warning;
        case Icon::Stop: return QMessageBox::Critical;
        default: return QMessageBox::NoIcon;
    }
}

// These four texts get Qt's standard buttons, with its own labels and places. The match is exact:
// "Ok" would become an ordinary button with that text.
QPushButton* addButton(QMessageBox& box, const std::string& text) {
    if (text == "OK") return box.addButton(QMessageBox::Ok);
    if (text == "Yes") return box.addButton(QMessageBox::Yes);
    if (text == "No") return box.addButton(QMessageBox::No);
    if (text == "Cancel") return box.addButton(QMessageBox::Cancel);
    return box.addButton(qs(text), QMessageBox::ActionRole);
}

// Escape and the close box dismiss it, where Qt's own would press a button or refuse.
class MessageBox : public QMessageBox {
public:
    MessageBox(const QString& text, QWidget* owner) : QMessageBox(owner) {
        // Left to itself, Qt guesses the format, and a text with tags in it could be drawn as
        // markup.
        setTextFormat(Qt::PlainText);
        setTextInteractionFlags(Qt::TextSelectableByMouse);
        setText(text);
    }

private:
    // Qt leaves too little room for the caption beside the title bar's buttons.
    void showEvent(QShowEvent* event) override {
        if (auto* grid = qobject_cast<QGridLayout*>(layout())) {
            const int forCaption = fontMetrics().horizontalAdvance(windowTitle()) + widthOf(20, *this);
            // An item without height, in a new row across all the columns, widens the box and
            // changes nothing else. It must be there before the base class handles the event and
            // sizes the box.
            grid->addItem(new QSpacerItem(forCaption, 0, QSizePolicy::Minimum), grid->rowCount(), 0, 1, -1);
        }
        QMessageBox::showEvent(event);
    }

    // QMessageBox would press one of its buttons, or refuse to close.
    // NOLINTNEXTLINE(bugprone-parent-virtual-call)
    void closeEvent(QCloseEvent* event) override { QDialog::closeEvent(event); }
    void keyPressEvent(QKeyEvent* event) override {
        // Rejecting leaves no clicked button, which makeMessage reports as no answer.
        if (event->key() == Qt::Key_Escape) return reject();
        QMessageBox::keyPressEvent(event);
    }
};

QDialog* makeMessage(const Dialog& dialog, QWidget* owner, const DialogReplies& replies) {
    // A bar is a line break here: "Listo|Continuar" shows as two lines.
    auto* box = new MessageBox(qs(replaceAll(without(dialog.text, "\r"), "|", "\n")), owner);
    box->setIcon(iconFor(dialog.icon));
    box->setWindowTitle(qs(orElse(dialog.caption, "Aviso")));

    // The procedure gets back the text it gave, whatever label Qt puts on a standard button.
    std::map<QAbstractButton*, std::string> answers;
    for (const std::string& text : dialog.buttons) {
        QPushButton* button = addButton(*box, text);
        // The first button is the default until a later one matches. With Yes, No and a default of
        // No, Yes is set first and then gives way; if none matches, Yes stays.
        if (answers.empty() || text == dialog.defaultButton) box->setDefaultButton(button);
        answers[button] = text;
    }
    // Qt emits finished for every way out. After Escape or the close box clickedButton is null, is
    // not in the map, and the answer is nullopt.
    QObject::connect(box, &QDialog::finished, [=] {
        const auto pressed = answers.find(box->clickedButton());
        replies.answer(pressed == answers.end() ? std::nullopt : std::optional(pressed->second));
    });
    return box;
}

// Its text is shown as it stands: in a statement, || joins texts. One that ends nothing is a message.
QDialog* makeHalt(const Dialog& dialog, QWidget* owner, const DialogReplies& replies) {
    // The halt becomes a copy with a single OK, so here its bars do turn into line breaks, and
    // dismissing it answers nullopt rather than "OK".
    if (!dialog.mayEndTheProgram) {
        Dialog message = dialog;
        message.caption = orElse(dialog.caption, "Error");
        message.buttons = {"OK"};
        return makeMessage(message, owner, replies);
    }
    auto* box = new MessageBox(qs(dialog.text), owner);
    box->setIcon(QMessageBox::Critical);
    box->setWindowTitle(qs(orElse(dialog.caption, "Error")));
    box->setDefaultButton(box->addButton("&Continuar", QMessageBox::AcceptRole));
    QPushButton* end = box->addButton("&Terminar", QMessageBox::DestructiveRole);
    QObject::connect(box, &QDialog::finished, [=] {
        // Only this button ends the program, and then no answer is given. Escape and the close box
        // count as continuing and answer "OK".
        if (box->clickedButton() == end) return replies.endProgram();
        replies.answer("OK");
    });
    return box;
}

QDialog* makeCalendar(const Dialog& dialog, QWidget* owner, const DialogReplies& replies) {
    auto* box = new QDialog(owner);
    box->setWindowTitle(qs(orElse(dialog.caption, "Calendario")));
    auto* calendar = new QCalendarWidget;
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar->setDateRange({1801, 1, 1}, {9999, 12, 31});
    // A text in another shape, such as 6.3.2026, gives an invalid date, which the calendar
    // ignores; it then stays on today.
    calendar->setSelectedDate(QDate::fromString(qs(dialog.text), dateShape));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(calendar);
    layout->addWidget(buttons);
    calendar->setFocus();

    // A double click or Enter on a day accepts it without the OK button.
    QObject::connect(calendar, &QCalendarWidget::activated, box, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::accepted, box, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, box, &QDialog::reject);
    // Cancel, Escape and the close box all end in rejected, so one of these two handlers runs,
    // never both.
    QObject::connect(box, &QDialog::rejected, [=] { replies.answer(std::nullopt); });
    QObject::connect(box, &QDialog::accepted,
                     [=] { replies.answer(calendar->selectedDate().toString(dateShape).toStdString()); });
    return box;
}

QDialog* makeFileDialog(const Dialog& dialog, QWidget* owner, const DialogReplies& replies) {
    auto* box = new QFileDialog(owner, qs(dialog.caption), qs(dialog.text), qs(dialog.filter));
    if (dialog.kind == Dialog::Kind::Folder) {
        box->setFileMode(QFileDialog::Directory);
        box->setOption(QFileDialog::ShowDirsOnly);
    } else if (dialog.kind == Dialog::Kind::OpenFile) {
        box->setFileMode(QFileDialog::ExistingFile);
    } else {
        box->setAcceptMode(QFileDialog::AcceptSave);
        // Naming a file replaces nothing yet; the window says whether it is recreated or added to.
        box->setOption(QFileDialog::DontConfirmOverwrite);
    }
    QObject::connect(box, &QDialog::rejected, [=] { replies.answer(std::nullopt); });
    QObject::connect(box, &QDialog::accepted, [=] {
        // value(0) gives an empty string for an empty list, where indexing would fail. On Windows
        // C:/datos/a.txt is answered as C:\datos\a.txt.
        replies.answer(QDir::toNativeSeparators(box->selectedFiles().value(0)).toStdString());
    });
    return box;
}

}  // namespace

QDialog* makeDialog(const Dialog& dialog, QWidget* owner, const DialogReplies& replies) {
    // Whatever is not one of these three kinds goes to the file dialog, which in turn takes all
    // but Folder and OpenFile for saving.
    const auto make = dialog.kind == Dialog::Kind::Message    ? makeMessage
                      : dialog.kind == Dialog::Kind::Halt     ? makeHalt
                      : dialog.kind == Dialog::Kind::Calendar ? makeCalendar
                                                              : makeFileDialog;
    QDialog* made = make(dialog, owner, replies);
    // Qt applies a modality when a window is shown, so it is set before the box is handed over.
    made->setWindowModality(owner != nullptr ? Qt::WindowModal : Qt::NonModal);
    return made;
}

}  // namespace qvbc::host::qt
