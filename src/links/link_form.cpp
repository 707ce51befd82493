/*
 * Edits the link row under the user's rights, from reading it to logging the change. open() reads
 * the rights and the row, keeps a copy in opened_, and has describe() add the fields, which pass
 * through startField() and restrict(). On acceptance, complete(), takeFields() and store() must
 * run in that order. store() then compares `enl` with opened_ to find the user's edits, and logs
 * the row's images from before and after.
 */
#include "links/link_form.h"

#include <algorithm>

#include "common/platform/patience.h"
#include "transfer/link_row.h"

namespace qvbc::links {
namespace {

// Where the change log expects each column in the image of a row, counted from 1.
constexpr std::pair<std::string_view, std::size_t> imagePositions[] = {
    {"ARH_BIC", 253},    {"ARHCTL_BIC", 314},  {"CUENTA_DB", 375}, {"BANCO_BIC", 406}, {"ARH_CONAVI", 685},
    {"BCO_CONAVI", 746}, {"ARH_DVV_PLT", 831}, {"NROSMN", 892},    {"FCH_PAG", 895},   {"BCO_DVV_PLT", 899},
    {"ARH_CITI", 904},   {"BCO_CITI", 965},    {"PGO_CITI", 970},  {"CTA_CITI", 973},  {"ORD_PAG", 990},
    {"ARH_DAVI", 1116},  {"BCO_DAVI", 1177},   {"CTA_DAVI", 1182}, {"FCH_APL", 1199},  {"ARH_BCA", 1203},
    {"BCO_BCA", 1264},   {"CTA_BCA", 1269},    {"TIP_BCA", 1300}};

// A date has four positions and the log holds text, so its day number goes in base 64, with digits from '0' on.
std::string inImage(Date date) {
    // The positions of an empty date are left for the next column's padding to fill with blanks.
    if (date.empty()) return "";
    std::string digits;
    // Four digits of six bits each, highest first: day 80000 is 0, 19, 34, 0 in base 64 and gives
    // "0CR0".
    for (const int shift : {18, 12, 6, 0}) digits += static_cast<char>('0' + (date.dayNumber() >> shift) % 64);
    return digits;
}

std::string imageOf(const ENL& row) {
    std::string image;
    for (const auto& [name, position] : imagePositions) {
        const Column& column = *ENL::table().column(name);
        // Pads up to the column's start, so the table must stay in ascending order. FCH_PAG, for
        // instance, fills 895 to 898 and BCO_DVV_PLT follows at 899.
        image = padRight(image, position - 1);
        image += column.type == Column::Type::Date ? inImage(*std::get<Date*>(column.of(&row)))
                                                   : left(fieldText(column, &row), column.width);
    }
    return image;
}

// Gives `row` the columns in which `edited` differs from `original`.
void applyEdits(const ENL& original, const ENL& edited, ENL& row) {
    for (const Column& column : ENL::table().columns) {
        if (fieldText(column, &edited) == fieldText(column, &original)) continue;
        // Both pointers come from the same column and so have the same type, which is why std::get
        // finds its alternative.
        std::visit([&]<typename Value>(Value* field) { *field = *std::get<Value*>(column.of(&edited)); },
                   column.in(&row));
    }
}

// The first of a field's flags that is set decides.
bool isRequired(const FieldRight& right) {
    // SFCNV hides a field and SFCNC locks it, so the user could not fill it in if it were
    // required.
    return right.SFCSR == '1' && right.SFCNV != '1' && right.SFCNC != '1' && right.SFCNR != '1';
}

}  // namespace

LinkForm::LinkForm(Session& on, std::string identifier, std::string_view bank)
    : Procedure(on, std::move(identifier), cat("Registro Parametros de Enlace ", bank)), enl(buffers.enl) {}

void LinkForm::open() {
    mayAdd_ = pwf.A_ADI;
    mayChange_ = pwf.A_MOD;
    table_ = suite.security().LEERSFL("ENL");
    if (table_.SFLSEGT == '1') return window.close(Response::Cancelled);
    // Both start out equal, so any later difference is an edit. Without a stored row, both are
    // blank.
    enl = opened_ = storedLinkRow(db).value_or(ENL{});

    const bool changing = request() == Request::Change;
    window.setStatus(changing ? "Record Will Be Changed" : "Record Will Be Added");
    window.tab("General");
    describe();
    const auto accept = [this] {
        if (!complete()) return;
        takeFields();
        store();
        window.close(Response::Completed);
    };
    window.action("?OK", "Aceptar", accept)
        .role(ButtonRole::Default)
        .icon("Aceptar.ico")
        .enable(changing ? mayChange_ : mayAdd_);
    window.cancelAction("?Cancel", "Cancelar").icon("Cancelar.ico");
    helpAction();
}

FieldRight LinkForm::startField(std::string prompt, const Variable& column) {
    const std::string control = "?" + column.name();
    securedFields.push_back({control, "ENL"});
    FieldRight right;
    // Without rights by field, `right` keeps its defaults. With them, an SFLSEGU of '0' asks with
    // no group, and another digit with the first four characters of the user's group.
    if (table_.SFLSEGC == '1') {
        const bool byGroup = toNumber(std::string(1, table_.SFLSEGU)) != 0;
        right = suite.security().LEERSFC("ENL", control, byGroup ? left(pwf.GRUPO, 4) : "");
    }
    if (isRequired(right)) required_.push_back(control);
    window.line(isBlank(right.SFCPROMPT) ? std::move(prompt) : clip(right.SFCPROMPT));
    return right;
}

void LinkForm::restrict(Control& control, const FieldRight& right) const {
    // SFCNM locks the field only on a change; while a row is being added it can still be filled
    // in.
    if (right.SFCNM == '1' && request() == Request::Change) control.forbidUsing();
    if (right.SFCNV == '1') {
        control.forbidSeeing();
    } else if (right.SFCNC == '1') {
        control.forbidUsing();
    }
}

Control& LinkForm::textField(std::string prompt, const Variable& column, std::size_t width) {
    const FieldRight right = startField(std::move(prompt), column);
    Control& entry = window.entry(column, width);
    restrict(entry, right);
    return entry;
}

Control& LinkForm::bankField(const Variable& column, std::string lookupButton) {
    const FieldRight right = startField("Banco :", column);
    CodeLookup banks = codeIn(buffers.bco, buffers.bco.BANCO, Lookup::BRWBCO);
    banks.required = [right] { return isRequired(right); };
    Control& entry = codeEntry(column, 2, banks);
    restrict(entry, right);
    // Or the lookup would change a field that the user may not.
    restrict(codeButton(std::move(lookupButton), column, banks), right);
    return entry;
}

bool LinkForm::complete() {
    // Fields that are hidden or locked are passed over. The first blank one, in the order of
    // describe(), gets the focus.
    const auto missing = std::ranges::find_if(required_, [this](const std::string& name) {
        return window.control(name).usable() && window.control(name).variable().blank();
    });
    if (missing == required_.end()) return true;
    session.show({"Diligencie Campos de la Pantalla", "", Icon::Question});
    window.focus(*missing);
    return false;
}

// Other windows may have stored the row since the form opened, or even added it: only the user's edits are stored.
void LinkForm::store() {
    ChangeTransaction transaction(session, {"Enlace en espera", "grabar los parámetros de enlace"});
    const bool exists = db.any<ENL>();
    // The button was enabled for the state found on opening. If the row has appeared or gone
    // since, the other right applies, so it is checked again here.
    if (!(exists ? mayChange_ : mayAdd_)) throw Failure("No tiene permiso para grabar los parámetros de enlace.");
    if (exists) {
        changeLinkRow(db, [this](ENL& row) {
            const std::string before = imageOf(row);
            applyEdits(opened_, enl, row);
            // Nothing is logged when the row already held the same values.
            if (imageOf(row) != before) logChange(before, row, Change::Update);
        });
    } else {
        db.insert(enl);
        // Added as blank as it was before: there is no change to log.
        if (!isBlank(imageOf(enl))) logChange("", enl, Change::Insert);
    }
    transaction.commit();
}

void LinkForm::logChange(const std::string& before, const ENL& after, Change change) {
    // Both images are padded to one length. For an added row, `before` is empty and becomes 1500
    // blanks.
    constexpr std::size_t loggedWidth = 1500;
    if (isBlank(table_.logKey)) return;
    suite.security().MAKELOG(table_.logKey, "ENL", padRight(before, loggedWidth), Change::Before);
    suite.security().MAKELOG(table_.logKey, "ENL", padRight(imageOf(after), loggedWidth), change);
}

}  // namespace qvbc::links
