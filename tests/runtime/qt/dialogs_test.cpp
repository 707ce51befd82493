/*
 * Builds dialogs without a form behind them, works each one as a user would, and checks what it
 * reports. Both callbacks write into one string, so a single comparison shows which callback ran
 * and that it ran once.
 */
#include "runtime/qt/dialogs.h"

#include <QDialog>
#include <QDir>
#include <QMessageBox>

#include "runtime/qt/widget_test.h"

namespace qvbc::host::qt {
namespace {

class DialogsTest : public WidgetTest {
protected:
    // An answer without a value is written as "dismissed" and the end of the program as "end".
    // Replies are appended, not assigned, so a dialog that answers twice gives "YesYes" and fails
    // the comparison.
    static std::string replyTo(const Dialog& dialog, const std::function<void(QDialog&)>& user) {
        std::string reply;
        const std::unique_ptr<QDialog> box(
            makeDialog(dialog, nullptr,
                       {.answer = [&](auto answer) { reply += answer.value_or("dismissed"); },
                        .endProgram = [&] { reply += "end"; }}));
        activate(*box);
        user(*box);
        return reply;
    }

    static auto clicking(const char* text) {
        return [text](QDialog& box) { click(button(box, text)); };
    }
};

TEST_F(DialogsTest, AQuestionShowsSpanishButtonsAndAnswersWithTheirOwnNames) {
    const Dialog question{.text = "¿Sigue?", .buttons = {"Yes", "No", "Todos"}, .defaultButton = "No"};
    EXPECT_EQ(replyTo(question, clicking("Sí")), "Yes");
    EXPECT_EQ(replyTo(question, clicking("Todos")), "Todos");
    EXPECT_EQ(replyTo(question, [](QDialog&) { press(Qt::Key_Return); }), "No");
    EXPECT_EQ(replyTo(question, [](QDialog&) { press(Qt::Key_Escape); }), "dismissed");
    EXPECT_EQ(replyTo(question, [](QDialog& box) { box.close(); }), "dismissed");
}

TEST_F(DialogsTest, TheHaltWindowGoesOnOrEndsTheProgram) {
    const Dialog halt{.kind = Dialog::Kind::Halt, .text = "Error"};
    EXPECT_EQ(replyTo(halt, clicking("Continuar")), "OK");
    EXPECT_EQ(replyTo(halt, clicking("Terminar")), "end");
}

// Another program held the database for too long, and nothing was done: the clerk reads why, line by line, and
// goes on; there is nothing to end.
TEST_F(DialogsTest, AHaltThatEndsNothingIsAMessageOfLines) {
    const Dialog gaveUp{.kind = Dialog::Kind::Halt,
                        .text = "Otro programa sigue escribiendo.|No se cambió nada.",
                        .icon = Icon::Stop,
                        .mayEndTheProgram = false};
    const auto readsAndGoesOn = [](QDialog& box) {
        const auto* message = qobject_cast<QMessageBox*>(&box);
        // ASSERT leaves only this lambda. The reply then stays empty, so the comparison with "OK"
        // below fails too.
        ASSERT_NE(message, nullptr);
        // Each "|" in the dialog's text has to become a line break.
        EXPECT_EQ(message->text().toStdString(), "Otro programa sigue escribiendo.\nNo se cambió nada.");
        EXPECT_EQ(message->buttons().size(), 1);
        click(*message->buttons().front());
    };
    EXPECT_EQ(replyTo(gaveUp, readsAndGoesOn), "OK");
}

TEST_F(DialogsTest, CalendarAndFileDialogStartFromTheValueInHand) {
    // 2026 is not a leap year, so one day to the right of 28 February is 1 March.
    const Dialog calendar{.kind = Dialog::Kind::Calendar, .text = "28.02.2026"};
    const auto nextDay = [](QDialog&) {
        press(Qt::Key_Right);
        press(Qt::Key_Return);
    };
    EXPECT_EQ(replyTo(calendar, nextDay), "01.03.2026");
    EXPECT_EQ(replyTo(calendar, clicking("Cancelar")), "dismissed");

    // The file need not exist: the path offered must come back unchanged.
    const std::string name = QDir::temp().filePath("Nómina.txt").toStdString();
    EXPECT_EQ(replyTo({.kind = Dialog::Kind::SaveFile, .text = name}, clicking("Guardar")), name);
}

}  // namespace
}  // namespace qvbc::host::qt
