/*
 * Brings the session's messages, questions and halts down to the one virtual ask(), and chooses by
 * a failure's type which of them tells it.
 */
#include "common/platform/session.h"

#include "common/platform/patience.h"

namespace qvbc {

void Session::show(const Message& message) {
    question(message, {"OK"});
}

std::string Session::question(const Message& message, std::vector<std::string> buttons, std::string defaultButton) {
    return ask({.caption = message.caption,
                .text = message.text,
                .icon = message.icon,
                .buttons = std::move(buttons),
                .defaultButton = std::move(defaultButton)})
        .value_or("");
}

void Session::halt(std::string_view text) {
    ask({.kind = Dialog::Kind::Halt, .text = std::string(text), .icon = Icon::Stop});
}

void Session::halt(const Halt& refusal) {
    // Another program held the database for longer than a clerk waits: nothing was done, and he tries again.
    const bool gaveUp = dynamic_cast<const GaveUp*>(&refusal) != nullptr;
    // Only a GaveUp withholds the offer to end the program; other refusals leave it open.
    ask({.kind = Dialog::Kind::Halt, .text = refusal.what(), .icon = Icon::Stop, .mayEndTheProgram = !gaveUp});
}

void ErrorManager::report(Session& session, const std::exception& failure, std::string_view procedure) {
    // Tested before Failure, so that an exception that is both is told as a halt.
    if (const auto* halt = dynamic_cast<const Halt*>(&failure)) {
        // A refusal without clipboard text leaves what the user had there.
        if (!halt->forClipboard().empty()) session.setClipboard(halt->forClipboard());
        session.halt(*halt);
    } else if (dynamic_cast<const Failure*>(&failure) != nullptr) {
        session.show({failure.what(), "Revise", Icon::Stop});
    } else {
        // Whatever is neither, such as the std::out_of_range of a vector's at(), is told with the
        // procedure's name.
        session.halt(cat("Error interno ", procedure, ": ", failure.what()));
    }
}

// Holds references only, so it must not outlive its session.
Context::Context(Session& of)
    : session(of), glo(of.glo()), pwf(of.pwf()), buffers(of.buffers()), db(of.db()), suite(of.suite()) {}

}  // namespace qvbc
