// The frame of every window of the module: access check, rights on controls, help and security keys, lookups.
#pragma once

#include "common/platform/session.h"
#include "frame/run_log.h"

namespace qvbc {

// The picture in which the suite writes the dates of its statements. The module's dates go as values and need no
// picture; the windows that the suite lists it under still read it, so that its parameters stay as they are.
inline const Parameter sqlDatePicture{"Sys:FormatFecha", "Formato Fecha Mssql=@D12 Oracle=@D10", "@D12"};

// Hides or disables, for good, the controls that the user's group may not use in that procedure.
void applyControlRights(Security& security, std::string_view procedure, Window& window, Request request);

class Procedure : protected Context {
public:
    virtual ~Procedure() = default;

    // A user without the right gets no window, no message and Response::Cancelled.
    Response run(Request asked = Request::None);

protected:
    // `identifier` is the name under which rights and help know it, "Rxbc0:Cootrafa".
    Procedure(Session& on, std::string identifier, std::string title);

    // After the access check: reads parameters, sets first values and describes the window.
    // To end without showing it, close the window here.
    virtual void open() = 0;
    // After the window has closed. The caller gets what this answers.
    virtual Response closed(Response response) { return response; }

    [[nodiscard]] const std::string& identifier() const { return identifier_; }
    [[nodiscard]] Request request() const { return request_; }

    // The parameter's stored value, or its default.
    std::string parameter(const Parameter& declared);
    // The same, with the default also for a value that is stored blank.
    std::string parameterOrDefault(const Parameter& declared);
    // A "Numerica" parameter.
    long numberParameter(std::string id, std::string description, long defaultValue = 0);

    // Whether a row was chosen; it is in its table's buffer then. A user with no right but to open the window
    // can only look, and a window opened to view looks nothing up.
    bool lookUp(Lookup lookup);
    // The same for a browse of the module's own.
    bool lookUp(std::string_view exportName);

    // An entry for a table's code, and the "..." that looks it up. `inBuffer` is the code's field of `buffer`.
    // A typed code is read by the table's key, with the rest of the key as the buffer holds it, and one that is not
    // there opens the lookup. `then` follows, to copy other fields of the row. A cancelled lookup changes no field.
    struct CodeLookup {
        Lookup lookup;
        std::string* inBuffer;
        std::function<bool()> fetch;
        Handler then = {};
        Condition required = {};  // while it holds, a blank code is looked up too
    };
    template <typename Row>
    CodeLookup codeIn(Row& buffer, std::string& inBuffer, Lookup lookup, Handler then = {}) {
        return {lookup, &inBuffer, [this, &buffer] { return db.fetch(buffer); }, std::move(then)};
    }
    Control& codeEntry(const Variable& code, std::size_t width, CodeLookup table);
    Control& codeButton(std::string name, const Variable& code, CodeLookup table);

    // A line with an entry, which is returned.
    Control& field(std::string prompt, Variable variable, std::size_t width);
    // A line with a date, which is returned, and the calendar button of that name, if one is given.
    Control& dateField(std::string prompt, const Variable& date, std::string calendarButton = {});
    // The button that fills `name` from a file dialog. Cancelled, it leaves the name.
    Control& fileButton(std::string button, const Variable& name, Dialog dialog = saveTextFile());
    static Dialog saveTextFile();
    // "Ayuda": the text kept under the window's help keyword or, where it has none, the procedure's own help.
    Control& helpAction();

    // "Nómina :" and "Período :", with their lookups.
    struct PayrollFields {
        Handler payrollChosen = {};  // the row is in buffers.nom
        Handler periodChosen = {};   // the row is in buffers.cpr
        std::string periodButton = "?CallLookup:2";
        Lookup periodLookup = Lookup::SLCCPR;
        bool seeksTypedPeriod = false;  // a typed year is read with the month and period on show, not the buffer's
        Handler afterPayroll = {};      // adds the window's own controls between the payroll and the period
    };
    void payrollFields(const PayrollFields& options);
    void payrollFields() { payrollFields(PayrollFields{}); }

    Window window;
    RunLog log;
    // Of a record form: the fields that rights can be defined on.
    std::vector<SecuredField> securedFields;
    // The icon of the Alt+F12 question whether to define who may use the window.
    Icon rightsQuestionIcon = Icon::Exclamation;
    // The topic of the window's own help, which "Ayuda" shows in place of the procedure's; windows alike share one.
    // Alt+F11 shows the procedure's all the same.
    std::string helpKeyword;

private:
    [[nodiscard]] Request lookupRequest() const { return hasAnyRight_ ? Request::Select : Request::View; }
    // The text kept under `topic`, a procedure's identifier or a help keyword.
    void showHelp(std::string_view topic);
    void defineRights();

    std::string identifier_;
    Request request_ = Request::None;
    bool hasAnyRight_ = false;
};

}  // namespace qvbc
