/*
 * Composes a one-page letter from the parts that a derived class words in write(). body() keeps
 * those parts and prints their pieces as one band. textFields() later walks the same parts for the
 * text line, so body() must have run first.
 */
#include "reports/letter.h"

#include <algorithm>
#include <array>

namespace qvbc::reports {

Letter::Part Letter::variable(Piece piece) {
    // Copied before the piece is moved from, as the part holds the text twice.
    std::string value = piece.text;
    return {std::move(piece), std::move(value)};
}

Letter::Part Letter::paragraph(Box at, std::string value) {
    return variable({.kind = Piece::Kind::Paragraph, .at = at, .text = std::move(value)});
}

std::string Letter::longDate(Date date) {
    return cat(date.format("DD"), " de ", MonthName(date.month()), " de ", date.year());
}

std::string Letter::dateLine(Date date) {
    return " Medellín, " + longDate(date) + ".";
}

std::string Letter::MonthName(int month) {
    static constexpr std::array names{"",      "Enero",  "Febrero",    "Marzo",   "Abril",     "Mayo",     "Junio",
                                      "Julio", "Agosto", "Septiembre", "Octubre", "Noviembre", "Diciembre"};
    // The empty first name lets the month be the index, 3 giving "Marzo"; beyond 12, at() throws.
    return names.at(static_cast<std::size_t>(month));
}

PageLayout Letter::layout() const {
    return {.area = {188, 250, 8000, 10313}, .font = {.points = 11}};
}

std::string_view Letter::geometry() const {
    return "#REPORT,AT(188,250,8000,10313),PAPER(PAPER:LETTER)#DETAIL,AT(10,10,7969,9104)";
}

void Letter::body(Composer& pages) {
    parts_ = write();
    Band band{{10, 10, 7969, 9104}, {}};
    // Copies, so that sorting the band leaves parts_ in control order for textFields().
    for (const Part& part : parts_) band.pieces.push_back(part.piece);
    // In reading order, so that text taken from a PDF has each label before its value.
    std::ranges::stable_sort(band.pieces, {}, [](const Piece& piece) { return std::pair(piece.at.y, piece.at.x); });
    pages.print(band);
}

std::vector<std::string> Letter::textFields() const {
    // Control 1 is the band, and control 2 the company's name, which is not on the page.
    std::vector<std::string> fields{given.EMPRESA};
    // Raised before use, so the first part is control 3. A rule takes a number but adds no field:
    // fixed text, rule, fixed text give "3" and "5".
    int number = 2;
    for (const Part& part : parts_) {
        ++number;
        if (part.piece.kind != Piece::Kind::Rule) fields.push_back(part.value.value_or(toText(number)));
    }
    return fields;
}

}  // namespace qvbc::reports
