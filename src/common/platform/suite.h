// What the module asks of the suite's other modules, under the names that they export.
#pragma once

#include <map>

#include "common/platform/window.h"
#include "common/tables.h"

namespace qvbc {

// A run-time parameter, kept in VSV.
struct Parameter {
    std::string id;  // "Bctfa:ouput"
    std::string description;
    std::string defaultValue = {};
    bool numeric = false;  // "Numerica" rather than "Alfanumerica"
};

// Each starts at the row in its table's buffer and leaves the chosen one there; cancelled, it changes nothing.
enum class Lookup {
    SLCNOM,    // payrolls
    SLCCPR,    // periods of glo.TIPO_NOM and glo.CLASE_NOM
    SLCCPR1,   // the same, for an extra period
    SLCCPRN,   // the same, for a list of periods
    BRWEMPT,   // edits the accounts of the employee in the EMP buffer
    BRWBCO,    // company accounts: leaves BCT, with its BCU and BCO
    BRWFPF_D,  // payment forms
    BRWFPF_G,  // payment forms
    BRWOFI,    // occupations
    BRWRSI,    // union relations
    BRWREL,    // labour relations
    BRWCIU,    // cities
    BRWDCT,    // classes of identity document
    SLCEMP,    // employees by code
    SLCEMPN,   // employees by name
    SLCAGR,    // values of the employee groupings, AGD
    BRWAGC,    // concept groupings
    BRWDTS,    // codes of the criterion glo.INDICE
    BRWDTX,    // the same, of the company glo.CIAUSR
    SLCCNVAB,  // agreements
};

// What a group of users may not do with one control.
struct ControlRight {
    char SCCNOEJEC = ' ';  // '1' restricted always, '2' while a record is being changed
    char SCCVER = ' ';     // 'D' disabled; otherwise hidden
};

struct TableSecurity {
    std::string logKey;  // under which the table's changes are logged
    char SFLSEGC = ' ';  // '1' field security applies
    char SFLSEGU = ' ';  // '0' not by group
    char SFLSEGT = ' ';  // '1' the form closes at once
};

// A field's own prompt and restrictions; each of the five is '1' when it is set.
struct FieldRight {
    std::string SFCPROMPT;
    char SFCNC = ' ';  // cannot be changed
    char SFCNR = ' ';  // not required
    char SFCSR = ' ';  // required
    char SFCNV = ' ';  // not seen
    char SFCNM = ' ';  // cannot be changed once the row is stored
};

struct SecuredField {
    std::string NOMBRECAMPO;
    std::string ARCHIVO;
};

enum class Change { Insert = 1, Update = 2, Delete = 3, Before = 9 };

// A row of the menu tree, as the help module gets it.
struct HelpTopic {
    std::string TEXTO;
    std::string PROCEDIMIENTO;
    int LEVEL = 1;
};

// The payment forms and every employee's accounts, read once for a run that splits thousands of nets.
struct AccountBook {
    std::map<std::string, FPF, std::less<>> forms;                   // by code
    std::map<std::string, std::vector<EMPT>, std::less<>> accounts;  // by employee, in the order of the split
};

// An employee's net under an agreement structure, or the refusal that stops a run that pays him.
struct AgreementNet {
    Amount net;
    std::optional<std::string> refusal;
};

// The user, his group and the application are those of the PWF globals.
class Security {
public:
    virtual ~Security() = default;

    // Whether the user may run the procedure. If so, pwf.A_ADI, A_MOD, A_BOR and A_VERONLY say what he may do
    // there.
    virtual bool O_VERIFI(std::string_view procedure) = 0;
    // Whether the procedure has rights on single controls.
    virtual bool LEERSPR(std::string_view procedure) = 0;
    virtual ControlRight LEERSCC(std::string_view procedure, std::string_view control) = 0;
    virtual TableSecurity LEERSFL(std::string_view table) = 0;
    virtual FieldRight LEERSFC(std::string_view table, std::string_view field, std::string_view group) = 0;
    // The window in which the rights on pwf.PROCESO are defined.
    virtual void PWF045(const std::vector<std::string>& controls, const std::vector<SecuredField>& fields) = 0;
    // Notes a change, with the user and the time.
    virtual void MAKELOG(std::string_view key, std::string_view table, std::string_view image, Change change) = 0;
};

class Liquidation {
public:
    virtual ~Liquidation() = default;

    // The stored value. A parameter that is not stored yet is declared, and has its default.
    virtual std::string LEERVSV(const Parameter& parameter) = 0;
    // Splits a net over the employee's accounts. The shares add up to it.
    virtual std::vector<QEMPT> O_MULTICTAS(const EMP& emp, Amount net, Amount earnings, Amount deductions) = 0;
    // The same, with the employee's payment form and accounts as the book has them.
    virtual std::vector<QEMPT> O_MULTICTAS(const EMP& emp, Amount net, Amount earnings, Amount deductions,
                                           const AccountBook& book) = 0;
    // The net of the period's open lines; with a structure and a value, only of those agreements.
    virtual Amount O_CARGARNETO(std::string_view employee, const PayrollKey& period, std::string_view structure,
                                std::string_view value) = 0;
    // The same for everybody in the period at once, by employee; whoever has no such line is not there.
    virtual std::map<std::string, AgreementNet, std::less<>> O_CARGARNETO(const PayrollKey& period,
                                                                          std::string_view structure,
                                                                          std::string_view value) = 0;

    // Fills glo.QCL with the criteria of the table.
    virtual void O_CREARQCL(std::string_view table) = 0;
    // A criterion's label, with its definition left in the DTR buffer; both are blank when it is not defined.
    virtual std::string VERDTR(std::string_view criterion) = 0;
    // Sets glo.DRIVERPEGAR for the engine in use.
    virtual void ODRIVERPEGAR() = 0;
    // Sets glo.FILTRO_SELF for the table that pwf.SELFSV names.
    virtual void O_VERSELFSV() = 0;

    // The employee's salary row in force today.
    virtual std::optional<HSL> O_CNSHSL(std::string_view employee) = 0;
    // The same for many employees at once, by employee; those who have none are not there.
    virtual std::map<std::string, HSL, std::less<>> O_CNSHSL(const std::vector<std::string>& employees) = 0;
    virtual Amount O_FACTOR(std::string_view salaryFactor) = 0;
    // The same for many codes at once, by each code without its trailing blanks.
    virtual std::map<std::string, Amount, std::less<>> O_FACTOR(const std::vector<std::string>& salaryFactors) = 0;
    virtual std::string VARCPTGEN(std::string_view conceptCode, std::string_view variable) = 0;
    // The whole amount in Spanish words, then " PESOS".
    virtual std::string MONTOESC(Amount amount) = 0;
};

// One thread's way into the suite. Its windows run on that thread.
class Suite {
public:
    virtual ~Suite() = default;

    virtual Security& security() = 0;
    virtual Liquidation& liquidation() = 0;

    // With Request::View the rows can be seen but not chosen.
    virtual Response lookUp(Lookup lookup, Request request) = 0;
    // The date that the user picked; `date` when he picked none.
    virtual Date O_CALENDAR(Date date) = 0;

    // Shows a procedure's help.
    virtual void O_TRAERTF(std::string_view topic, std::string_view module, std::string_view procedure) = 0;
    virtual void GENAYUDA(std::string_view procedure, std::string_view title,
                          const std::vector<HelpTopic>& rows) = 0;
};

}  // namespace qvbc
