// The form that keeps the link row, ENL, under the rights on its fields and with a log of its changes.
// Each family of banks describes its own fields on it.
#pragma once

#include "frame/procedure.h"

namespace qvbc::links {

class LinkForm : public Procedure {
protected:
    LinkForm(Session& on, std::string identifier, std::string_view bank);

    // `enl` holds the stored row by then.
    virtual void describe() = 0;
    // On "Aceptar": puts into `enl` what was typed in another form. What cannot be is a Failure.
    virtual void takeFields() {}

    Control& textField(std::string prompt, const Variable& column, std::size_t width);
    Control& bankField(const Variable& column, std::string lookupButton = "?CallLookup");

    ENL& enl;

private:
    void open() final;
    // Starts the field's line, under the prompt that its rights may put in place of `prompt`.
    FieldRight startField(std::string prompt, const Variable& column);
    void restrict(Control& control, const FieldRight& right) const;
    bool complete();
    void store();
    void logChange(const std::string& before, const ENL& after, Change change);

    ENL opened_;  // the row as the form found it
    TableSecurity table_;
    bool mayAdd_ = false;
    bool mayChange_ = false;
    std::vector<std::string> required_;  // controls
};

// A form is opened to change the row or, while there is none, to add it.
template <typename Form>
int entryOfForm(Session& session, const Call& /*call*/) {
    return static_cast<int>(Form(session).run(session.db().any<ENL>() ? Request::Change : Request::Insert));
}

}  // namespace qvbc::links
