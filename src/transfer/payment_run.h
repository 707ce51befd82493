// The one payment run:
//
//     clear ledger → scan → net → split → payments → layout → ledger → commit → messages, log
//
// A bank fills in a PaymentRun with what is its own and hands it to pay(). Whatever it leaves alone is the usual
// way. Hooks may be left empty.
#pragma once

#include <set>

#include "frame/ledger.h"
#include "selection/selection.h"
#include "transfer/output.h"
#include "transfer/payment.h"

namespace qvbc {

// Splits nets over the employees' accounts, with the payment forms and everybody's accounts read once, at the
// first split of the run.
class Splitter : Context {
public:
    explicit Splitter(Session& on) : Context(on) {}

    std::vector<QEMPT> split(const EMP& emp, Amount net, Amount earnings = 0, Amount deductions = 0);
    // Of an employee of whose accounts one holds what cannot be read: each of his active accounts as it was read,
    // with his whole net, for a run to tell whether it pays any of them before his split stops it. Nothing for
    // anybody else.
    std::vector<QEMPT> unreadableAccounts(const EMP& emp, Amount net);
    // Each of his active accounts as it was read, with the net, whether or not one of them can be read.
    std::vector<QEMPT> activeAccounts(const EMP& emp, Amount net);

private:
    AccountBook& book();

    std::optional<AccountBook> book_;
    // Those of whose accounts one holds what cannot be read: his are read again on their own as he is split, so
    // that they stop only the run that pays him, as they would have.
    std::set<std::string, std::less<>> unreadable_;
};

// An employee on his way through the scan.
struct Candidate {
    PayrollKey period;
    const EMP& emp;
    std::shared_ptr<const FPF> form;
    const FPF& fpf = *form;
    const LQE* lqe = nullptr;  // in a scan of final settlements
    bool traced = false;

    // As the scan gets to them.
    std::string statement = {};  // that reads his lines; only when he is traced
    Amount earnings = {};
    Amount deductions = {};
    Amount net = {};
    bool alreadyPaid = false;

    Splitter* splitter = nullptr;

    // His net over his accounts, as the suite splits it.
    [[nodiscard]] std::vector<QEMPT> split(Amount withEarnings = 0, Amount withDeductions = 0) const {
        return splitter->split(emp, net, withEarnings, withDeductions);
    }
};

// The payment forms as the scan gets to them, each read once.
class PaymentForms : Context {
public:
    explicit PaymentForms(Session& on) : Context(on) {}

    const std::shared_ptr<const FPF>& operator[](const std::string& code);

private:
    std::map<std::string, std::shared_ptr<const FPF>> forms_;
};

// The places of the scan at which a traced employee can be logged, in their order.
enum class Step {
    Read,           // with his payment form
    AtBank,         // he is paid by transfer, through this bank
    Statement,      // his lines are about to be read
    Net,            // whatever it is
    LedgerChecked,  // only in a run that refuses those already paid
    Split,          // his net is about to be split over his accounts
};

// Who is paid.
struct Payees {
    // Usually: the payment form's REQ_BANCO is "S", in either case.
    std::function<bool(const Candidate&)> byTransfer;
    // Usually: the form allows several accounts, or the employee's own bank is the run's.
    std::function<bool(const Candidate&)> atBank;
    // A further test, after the selection.
    std::function<bool(const Candidate&)> also;
    // Usually: the account's bank is the run's.
    std::function<bool(const Payment&)> account;

    // How the usual tests compare with the run's bank.
    bool exactEmployeeBank = false;  // letter case counts for the employee's own bank
    bool withBranch = false;         // the run's bank is a bank's code followed by a branch's

    // The run's bank pays every account, at whatever bank.
    void acceptAnyBank();
};

// The payroll's employees, and the net of their open movements.
struct PayrollScan {
    bool byBank = false;                // ordered by their own bank before their surnames
    bool movementsByConcept = false;    // the other wording of the movements' statement; the net is the same
    std::string excludedGrouping = {};  // its concepts take no part in the net
    // Its year, month and period: those movements are paid too, once for each payroll.
    std::optional<PayrollKey> extraPeriod = {};
    // A range of agreements limits the movements, and payrolls organised by agreement take the agreement's net.
    bool knowsAgreements = false;

    // Told the text of the employees' statement before it is sent.
    std::function<void(std::string_view)> statementBuilt;
    // Told of every net that came from the agreement service, with the structure that it was asked for.
    std::function<void(const Candidate&, std::string_view structure)> agreementNetTaken;
    // What is paid of a net, before it is tested and split.
    std::function<Amount(Amount)> payable;
    // Asked about everybody with a net. Whoever has been paid already is left out.
    std::function<bool(const Candidate&)> alreadyPaid;
    // In place of the usual split of a net over the employee's accounts.
    std::function<std::vector<QEMPT>(const Candidate&)> split;

    RefusalText employeesRefusal = {};

    // The other usual form: by bank and by concept, and a refused list of employees is shown and copied.
    static PayrollScan byBankAndConcept();
};

// The final settlements of the launcher's criteria. Each with a positive net is one payment, to the employee's own
// account. Of the payees' tests only `also` applies.
struct SettlementScan {
    bool onlyApproved = false;  // in state "2"
    bool onlyEmployeesOfBank = false;
    Sql condition = {};           // a further " AND …"
    std::string firstOrder = {};  // columns that order them ahead of employee and date

    // Told the text of the settlements' statement before it is sent.
    std::function<void(std::string_view)> statementBuilt;
    // What is paid of a net, before it is tested.
    std::function<Amount(Amount)> payable;

    RefusalText settlementsRefusal = {"{error} LDE {reason}"};
};

enum class Rounding { Cents, Units, UnitsDown };

// The file: a header, one detail for each payment, a trailer.
struct Layout {
    Rounding rounding = Rounding::Cents;  // gives each payment's `amount`
    std::function<Record(const Totals&)> header;
    std::function<Record(const Payment&)> detail;
    std::function<Record(const Totals&)> trailer;
    // In place of those three, for a file of any other shape.
    std::function<void(OutputFile&, const Payments&)> write;
    // In place of all that, for several files.
    std::function<void(Output&, const Payments&)> writeFiles;

    // When there is no payment, a layout is usually not written at all.
    enum class When { AnyPayment, AnyShare, Always };  // AnyShare: also when all the accounts are at other banks
    When written = When::AnyPayment;
};

struct LedgerOptions {
    bool kept = true;
    LedgerEntry entry = {};  // its bank is the run's, unless it names another; each payment gives the value
    bool asWritten = false;  // the value is the rounded amount, not the exact one
    // Its bank and scope are the entry's and the selection's, unless it names others.
    LedgerCleanUp cleanUp = {};
    std::function<void(const Payment&, LedgerEntry&)> adjust;
    // The payment's row, as it is about to go in.
    std::function<void(const Payment&, CHQT&)> adjustRow;
};

struct PaymentRun {
    std::string bank;
    std::vector<PayrollKey> periods;
    bool severalPeriods = false;  // they came from the list, and the log tells of each
    Selection selection;

    PayrollScan payroll;
    std::optional<SettlementScan> settlements;  // in place of the payroll
    Payees payees;
    std::optional<FileOptions> file;  // none for a layout that names its files itself
    // Those that the layout writes besides `file`: opened with it as the run begins, so that the folders of all
    // that it adds to are held in one order before any of them is read.
    std::vector<FileOptions> furtherFiles;
    Layout layout;
    LedgerOptions ledger;

    // With a heading the run starts the log, and shows it at its end if it grew.
    std::string logHeading;
    std::string logAfterCompany;
    Debug debug;
    std::function<void(Step, const Candidate&)> trace;  // only for traced employees

    // In their order. All but the last are inside the run's transaction.
    std::function<void(const Payments&)> scanned;    // every share, those at other banks too
    std::function<void(Payment&)> prepare;           // each payment, before file and ledger see it
    std::function<void(const Payments&)> store;      // other tables' writes
    std::function<void(const Payments&)> committed;  // after the messages, before the log is shown

    std::optional<Message> nobodyPaid;
    bool beepsForNobody = false;
    std::function<Message(const Totals&)> paid;
};

// For the payroll and period in the globals, and `file`, which is recreated when glo.BORRA is "S".
PaymentRun runFromGlobals(const Glo& glo, std::string bank, std::string file, Selection selection);

// Whether an account's or an employee's bank and branch are the run's.
bool isRunsBank(const PaymentRun& run, const std::string& bank, const std::string& branch, bool exact);
// Whether the run pays this share of a net: by the payees' test of the account, or else the account's bank. A
// settlement is always paid.
bool paysShare(const PaymentRun& run, const Payment& share);

// One record for each payment, for a layout's own write(). A value that does not fit names its employee.
std::vector<Record> recordsOf(const Payments& payments, const std::function<Record(const Payment&)>& recordOf);

// How a run tells of its end: "<link> generado con 12 <counted>", or a beep and "<link> no generado".
struct Announcement {
    std::string link;
    std::string counted = "Registros";
    Icon forNobody = Icon::Question;
    Icon forPaid = Icon::Information;
};
void announce(PaymentRun& run, const Announcement& words);

// Answers what was paid. A failure leaves files and ledger as they were.
Totals pay(Session& session, const PaymentRun& run);

}  // namespace qvbc
