// The window of Banco Agrario's Gentiex giros, for a payroll or for final settlements. It stays open for further
// files, and for the two reports that go to the bank with each.
//
// A file is known by its Gentiex number, which its ledger rows carry: a run under the same number replaces them,
// and the reports select by it.
#pragma once

#include "agrario/agrario_window.h"
#include "agrario/gentiex_file.h"
#include "common/platform/read_ahead.h"

namespace qvbc::agrario {

class GentiexWindow : public AgrarioWindow {
protected:
    struct Kind {
        GiroSource source;
        const char* identifier;
        const char* nameInLog;
        // As the window and the run log name them.
        const char* paymentFormVariable;
        const char* netVariable;
        std::size_t fileWidth;  // of the entry on the first tab
    };

    GentiexWindow(Session& on, const Kind& kind);

    // Its fields that say whose pay it is, ahead of the bank; those that choose among them; and the check box
    // for tagging employees, which follows the requester.
    virtual void describeSource() = 0;
    virtual void describeSelection() = 0;
    virtual void describeEmployeeCheck() {}
    // What its run has of its own, the traces included.
    virtual void adapt(PaymentRun& run) = 0;

    void traceNet(const Candidate& candidate);
    // Adds the share's giro to the sums that the log shows, and logs it if it is `traced`.
    void traceGiro(const QEMPT& share, bool traced);

    struct : GiroOrder, Debug {
        Text<20> NROGENT;  // the number's prefix
        Text<10> TIPOTRANS;
        Text<4> OFIDES;
        Date FECHA_GIRO;
    } loc;

private:
    void describe() final;
    void readParameters();
    void describeNumber();
    void describeGiros();
    void describeRequester();
    void describeParameters();

    void generate() final;
    void write(OutputFile& file, const Payments& payments);
    bool mayUseNumber();
    bool numberIsUsed();
    void printReport(bool hasItsFields, Response (*print)(Session&, GiroSource));
    void shareDebitAccount();

    [[nodiscard]] std::string number() const;
    [[nodiscard]] GiroTerms terms() const { return {glo.BCO, loc.TIPOTRANS, loc.OFIDES, loc.FORMAPAGO}; }
    // The giro of a share, at the office of its account's bank and branch, which is looked up once in a run.
    Giro giroOf(const QEMPT& share);
    // The entity code of a branch: a bank's branches are read together at the first giro to one of them, since a
    // large payroll is paid at many.
    std::string entityCode(const std::string& bank, const std::string& branch);

    Kind kind_;
    GiroSums tracedSums_;
    std::map<std::pair<std::string, std::string>, std::string> offices_;  // by bank and branch
    std::optional<std::string> achCode_;                                  // of the paying bank
    std::map<std::string, ReadAhead<BCU, std::string>> branches_;         // by bank
};

}  // namespace qvbc::agrario
