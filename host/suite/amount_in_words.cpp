/*
 * Spells an amount by cutting its digits into groups of six from the right, since Spanish has a
 * new name for each million of the one before. Each group is spelled as thousands and a rest below
 * a thousand, and takes the name of its power. The words gather in one list and are joined at the
 * end, so no step deals with spaces.
 */
#include "suite/amount_in_words.h"

#include <array>

#include "common/text.h"

namespace qvbc::host {
namespace {

using Words = std::vector<std::string>;

// A noun always follows, so one is UN and twenty-one VEINTIÚN.
constexpr std::array belowThirty{
    "",           "UN",         "DOS",        "TRES",         "CUATRO",      "CINCO",      "SEIS",
    "SIETE",      "OCHO",       "NUEVE",      "DIEZ",         "ONCE",        "DOCE",       "TRECE",
    "CATORCE",    "QUINCE",     "DIECISÉIS",  "DIECISIETE",   "DIECIOCHO",   "DIECINUEVE", "VEINTE",
    "VEINTIÚN",   "VEINTIDÓS",  "VEINTITRÉS", "VEINTICUATRO", "VEINTICINCO", "VEINTISÉIS", "VEINTISIETE",
    "VEINTIOCHO", "VEINTINUEVE"};
// Indexed by the tens digit; the first three stay blank because numbers below thirty have words of
// their own.
constexpr std::array tens{"",          "",        "",        "TREINTA", "CUARENTA",
                          "CINCUENTA", "SESENTA", "SETENTA", "OCHENTA", "NOVENTA"};
constexpr std::array hundreds{"",           "CIENTO",      "DOSCIENTOS",  "TRESCIENTOS", "CUATROCIENTOS",
                              "QUINIENTOS", "SEISCIENTOS", "SETECIENTOS", "OCHOCIENTOS", "NOVECIENTOS"};
// Spanish names every sixth power of ten; these take ÓN or ONES.
constexpr std::array millions{"", "MILL", "BILL", "TRILL", "CUATRILL", "QUINTILL"};
constexpr std::size_t groupDigits = 6;

// Adds nothing for 0. 100 alone is CIEN, but 101 is CIENTO UN; 342 gives TRESCIENTOS, CUARENTA, Y,
// DOS.
void spellBelowThousand(std::size_t number, Words& words) {
    if (number >= 100) words.emplace_back(number == 100 ? "CIEN" : hundreds.at(number / 100));
    std::size_t rest = number % 100;
    if (rest >= belowThirty.size()) {
        words.emplace_back(tens.at(rest / 10));
        rest %= 10;
        if (rest > 0) words.emplace_back("Y");
    }
    if (rest > 0) words.emplace_back(belowThirty.at(rest));
}

void spellBelowMillion(std::size_t number, Words& words) {
    const std::size_t thousands = number / 1000;
    // One thousand is MIL, without UN: 1000 gives MIL, and 2500 gives DOS MIL QUINIENTOS.
    if (thousands > 1) spellBelowThousand(thousands, words);
    if (thousands > 0) words.emplace_back("MIL");
    spellBelowThousand(number % 1000, words);
}

}  // namespace

std::string amountInWords(Amount amount) {
    const Amount whole = amount.rounded();
    // Tested after rounding, so a few cents either way are zero too and never get a MENOS.
    if (whole == 0) return "CERO PESOS";

    Words words;
    if (whole < 0) words.emplace_back("MENOS");
    const std::string digits = digitsOf(whole.text());
    // Rounded up: seven digits make (7 + 5) / 6 = 2 groups, and 1000000 is padded to 000001000000,
    // read as 1 and 0.
    const std::size_t groups = (digits.size() + groupDigits - 1) / groupDigits;
    const std::string padded = padLeft(digits, groups * groupDigits, '0');
    for (std::size_t group = 0; group < groups; ++group) {
        const std::size_t number = std::stoul(padded.substr(group * groupDigits, groupDigits));
        const std::size_t power = groups - 1 - group;
        spellBelowMillion(number, words);
        if (number > 0 && power > 0) words.push_back(cat(millions.at(power), number == 1 ? "ÓN" : "ONES"));
        // A last group of zeros follows a million of some power, as zero itself has returned
        // above: 1000000 is UN MILLÓN DE PESOS, but 1500000 is UN MILLÓN QUINIENTOS MIL PESOS.
        if (number == 0 && power == 0) words.emplace_back("DE");
    }
    words.emplace_back(digits == "1" ? "PESO" : "PESOS");
    return join(words, " ");
}

}  // namespace qvbc::host
