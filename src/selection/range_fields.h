// The two bounds of a criterion's range of codes, each an entry with its "..." button.
//
// A typed code is sought in the table that holds the criterion's codes, and one that is not there opens that
// table's lookup. The upper bound is raised to a lower bound that passes it, but may itself be typed below it.
#pragma once

#include "common/platform/session.h"

namespace qvbc {

// Whether the installation keeps the criterion's codes in the code tables, DTS and DTX.
bool hasCodeTable(std::string_view criterion);

class RangeFields : private Context {
public:
    struct Bound {
        std::string prompt;
        Variable code;
        std::string button;
        std::string tip = {};
    };

    // `criterion` is the variable that names the criterion in hand.
    RangeFields(Session& on, Window& window, const std::string& criterion, Lookup employees = Lookup::SLCEMPN);

    // Adds a line for each bound.
    void describe(const Bound& from, const Bound& to);
    // Shows or hides both lines.
    void show(bool visible);
    // Hides the buttons where there is nothing to look up: for "Clasificado", and for a criterion of the code
    // tables that the installation has not defined.
    void fitButtons();

private:
    // Where the criterion's codes are.
    struct CodeTable {
        Lookup lookup;
        // Leaves the code in the table's buffer for the lookup to start at, and answers whether the table has it.
        std::function<bool(const std::string& code)> seek;
        std::function<std::string()> chosen;
    };

    void describeBound(const Bound& bound, const Handler& then);
    std::optional<CodeTable> codeTable();
    template <typename Row>
    CodeTable keyedBy(Row& buffer, std::string& key, Lookup lookup);
    CodeTable payrolls();
    CodeTable sharedCodes();
    CodeTable companyCodes();
    bool pick(const CodeTable& table, const Variable& code);

    Window& window_;
    const std::string& criterion_;
    Lookup employees_;
    std::vector<Control*> entries_;
    std::vector<Control*> buttons_;
};

}  // namespace qvbc
