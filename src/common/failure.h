// What ends an action before its end. It unwinds to the window's event loop, which tells the user and goes on.
#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace qvbc {

// Something that the clerk can put right. Its Spanish text is shown in a message box headed "Revise".
class Failure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A refusal of the database or the machine, shown in the halt window.
class Halt : public Failure {
public:
    explicit Halt(const std::string& text, std::string forClipboard = {})
        : Failure(text), forClipboard_(std::move(forClipboard)) {}

    [[nodiscard]] const std::string& forClipboard() const { return forClipboard_; }

private:
    std::string forClipboard_;
};

}  // namespace qvbc
