// What the tests of the bank links share.
#pragma once

#include "support/drive_test.h"

namespace qvbc::test {

class LinkTest : public PayrollTest {
protected:
    // Opens the window on the usual period, types `fields` and presses the transfer button.
    Seen transfer(const std::string& window, const std::string& fields, const std::string& button = "?Button1") {
        return drive("start " + window + "\n" + choosePeriod + fields + "\npress " + button);
    }

    // The run was refused with one message, which names `whose` field, and left neither file nor ledger row.
    void expectRefusal(const Seen& seen, const std::string& whose, const std::string& field,
                       const std::string& name) {
        EXPECT_THAT(seen.messages(), ElementsAre(testing::AllOf(HasSubstr(whose), HasSubstr(field))));
        EXPECT_EQ(file(name), "<missing>");
        EXPECT_THAT(ledger(), IsEmpty());
    }
};

}  // namespace qvbc::test
