// What the files of Protección and Porvenir share: each employee's contributions of a period to a grouping of
// concepts, split by the withholding-tax benefit, under one header.
#pragma once

#include "enrolment/fund_window.h"

namespace qvbc::enrolment {

// The whole of it stands in one of the first two amounts. Each is rounded to whole units.
struct Contribution {
    EMP emp;  // a blank one when the movements name somebody unknown
    Amount withoutBenefit = {};
    Amount withBenefit = {};
    Amount taxBenefit = {};
};

class PensionFile : public FundWindow {
protected:
    using FundWindow::FundWindow;

    // Reads the parameters, `grouping` and `fileName` among them, and lays out the fields.
    virtual void describeFund() = 0;
    [[nodiscard]] virtual Record header(long details) const = 0;
    [[nodiscard]] virtual Record detail(const Contribution& contribution) const = 0;

    Text<4> grouping;
    std::string fileName;

private:
    void describe() final;
    void generate() final;
    bool readWithholdingParameters();
    // By employee, in order of code. Closed movements count too.
    std::vector<std::pair<std::string, Amount>> collectTotals();
    [[nodiscard]] Contribution splitTaxBenefit(EMP emp, Amount total) const;

    Amount exemptPercentage_;
};

}  // namespace qvbc::enrolment
