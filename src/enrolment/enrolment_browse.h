// The browse in which the clerk chooses the employees to enrol with a bank, and the run that writes their file:
//
//     narrow the list → mark, or "Todos" → "Matricular" → one line for each → close
#pragma once

#include "common/record.h"
#include "enrolment/employee_list.h"
#include "frame/exports.h"
#include "frame/procedure.h"

namespace qvbc::enrolment {

class EnrolmentBrowse : public Procedure {
protected:
    struct Options {
        std::string identifier;
        std::string title;
        std::string bankParameter;  // keeps the bank for the next time
        std::string inLog;          // how the run log names the bank
        bool writesFile = true;
    };

    EnrolmentBrowse(Session& on, Options options);

    // Reads the parameters, `bank` and glo.OUPUT among them, and lays out the fields above the list; and those
    // that follow the surname, on its tab.
    virtual void describeFields() = 0;
    virtual void describeFieldsAfterSurname() {}
    // " AND …" that narrows the bank's employees, by the fields as they stand.
    [[nodiscard]] virtual Sql narrowing() const = 0;
    // A further " AND …", which the list does without when the database refuses it.
    [[nodiscard]] virtual Sql criterionRange() const { return {}; }
    [[nodiscard]] virtual Record line(const EMP& emp, const std::string& documentType) const = 0;
    // Told of those written to the file, in their order. What it writes to the database is committed with the file.
    virtual void enrolled(const std::vector<std::string>& /*employees*/) {}

    // "Banco :", which filters the list. `lookedUp` follows a choice made with its button.
    void bankField(Handler lookedUp = {});
    void fileField();
    void refilter();

    Text<20> bank;

private:
    void open() final;
    Response closed(Response response) final;
    void describeList();
    void describeActions();
    [[nodiscard]] Sql ofBank() const;

    void chooseAll();
    void chooseMarked();
    void choose(const std::vector<QBCE>& entries);
    void chooseNobody();
    void invertMarks();

    void enrol();
    bool mayReplaceFile();
    bool writeFile();
    // `emp` is the employee's row, if he has one.
    std::optional<EMP> readEnrollable(const std::string& employee, std::optional<EMP> emp);
    void showFile();

    Options options_;
    std::set<std::string> chosen_;  // this window's own: any transfer empties glo.QBCE
    EmployeeList list_;
    bool showsFile_ = false;
    std::string surname_;
};

}  // namespace qvbc::enrolment
