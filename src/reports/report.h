// The template of the six reports: destination, access, parameters, the body under a progress window and a log of
// its own, and then the files, the mail, the preview and the printer.
#pragma once

#include "common/platform/printing.h"
#include "common/platform/read_ahead.h"
#include "common/platform/session.h"
#include "frame/run_log.h"
#include "reports/gentiex.h"

namespace qvbc::reports {

// What a report shows of the employee whom a ledger row paid.
struct PaidEmployee {
    std::string EMPLEADO;
    std::string APELLIDO;
    std::string NOMBRE;
    std::string DOCTO_IDENT;
};

class Report : protected Context {
public:
    virtual ~Report() = default;

    // Cancelled, or without the right, it touches no file. It tells the user of a failure itself.
    Response run();

protected:
    // `identifier` is the name under which rights and help know it, "Qvbc0:RptSopACH".
    Report(Session& on, std::string identifier, std::string defaultPosition = "Representante Legal");

    // In the report's own font and without a logo.
    [[nodiscard]] virtual PageLayout layout() const = 0;
    // The first line of the page list.
    [[nodiscard]] virtual std::string_view geometry() const = 0;
    virtual void body(Composer& pages) = 0;
    // After the body: the one line of the destination "Archivo", if there is any.
    [[nodiscard]] virtual std::vector<std::string> textFields() const = 0;
    // What the preview can export; null for nothing.
    [[nodiscard]] virtual const Sheet* sheet() const { return nullptr; }

    // The ledger's rows of one bank in a period, and those of the Gentiex file that was handed over.
    static Sql paymentsOf(const PayrollKey& period, std::string_view bank);
    [[nodiscard]] Sql girosOf(GiroSource source) const;
    // Shows the progress, and ends the report if the user cancels it.
    void eachRow(const Sql& ledgerRows, const std::function<void(const CHQT&)>& visit);
    // Traces the row, and answers its employee if he exists and the row paid him anything. The employees of the
    // rows are read together, at the first row that asks.
    std::optional<PaidEmployee> payee(const CHQT& row);
    [[nodiscard]] bool traces(std::string_view employee) const;

    [[nodiscard]] const std::string& identifier() const { return identifier_; }

    // The globals as the caller left them: other windows can change them while the destination is being chosen.
    const Glo given;
    const Moment started;
    struct {
        Text<100> REPRESENTANTE;
        Text<50> CARGO;
    } signer;
    RunLog log;

private:
    Response produce();
    void readParameters();
    [[nodiscard]] PageLayout userLayout() const;
    std::shared_ptr<const Pages> compose();
    void save(const Pages& pages, const Destination& destination);
    void saveTextLine(const std::string& baseName);
    std::vector<std::string> savePageImages(const Pages& pages, const std::string& baseName);
    void exportRows();
    [[nodiscard]] std::string fileName() const { return replaceAll(identifier_, ":", "_"); }

    std::string identifier_;
    std::string defaultPosition_;
    Debug debug_;
    Window progress_;
    std::optional<ReadAhead<EMP, PaidEmployee>> employees_;  // of the rows being read
};

// What bands are made of.
Piece text(int x, int y, std::string shown, int width = 0);
Piece bold(int x, int y, std::string shown);
Piece rule(int x, int y, int length);
Piece logo(Box at);

}  // namespace qvbc::reports
