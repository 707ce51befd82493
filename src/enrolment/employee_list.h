// The list of an enrolment browse: employees with a mark each, ticked when they are chosen already, latest
// seniority first until a header is clicked.
#pragma once

#include <set>

#include "enrolment/header_order.h"
#include "selection/marked_list.h"

namespace qvbc::enrolment {

class EmployeeList : public MarkedList {
public:
    // `chosen` holds the codes of those to tick.
    EmployeeList(Database& db, const std::set<std::string>& chosen) : db_(db), chosen_(chosen) {}

    void describe(Window& window);
    // Lists the employees who meet the condition, those in `marked` marked. When the database refuses it, the
    // list stays as it was.
    void filter(Sql condition, const std::set<std::string>& marked = {});
    // Ticks those chosen now and drops the marks, as reading the list again would, without reading it.
    void showChosen();
    // Inverts the marks and takes the ticks away.
    void invert();

private:
    void sortBy(std::size_t column, std::string_view modifier);

    Database& db_;
    const std::set<std::string>& chosen_;
    Control* list_ = nullptr;
    Sql condition_;
    HeaderOrder order_;
};

}  // namespace qvbc::enrolment
