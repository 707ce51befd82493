// The report services on Qt, and the library's entry point.
#include <QBuffer>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <future>
#include <thread>

#include "common/failure.h"
#include "runtime/printing/entry.h"
#include "runtime/printing/mail.h"
#include "runtime/printing/metafile.h"
#include "runtime/printing/windows.h"

namespace qvbc::host {
namespace {

// Fonts and printers need Qt's application object. A program that has none gets one without a display, for the rest
// of its life. It lives on a thread of its own, since a procedure's thread ends.
void ensureApplication() {
    if (QCoreApplication::instance() != nullptr) return;
    std::promise<void> started;
    std::future<void> ready = started.get_future();
    std::thread([started = std::move(started)]() mutable {
        std::string words[] = {"qvbc", "-platform", "offscreen"};
        char* arguments[] = {words[0].data(), words[1].data(), words[2].data(), nullptr};
        int count = std::size(words);
        QGuiApplication::setDesktopSettingsAware(false);
        // Its warnings about the missing desktop are nothing that a user can act on.
        QLoggingCategory::setFilterRules("*.warning=false");
        const QGuiApplication application(count, arguments);
        started.set_value();
        for (;;) std::this_thread::sleep_for(std::chrono::hours(24));
    }).detach();
    ready.wait();
}

// The default one first.
std::vector<std::string> installedPrinters() {
    QStringList names = QPrinterInfo::availablePrinterNames();
    if (names.size() > 1) {
        const qsizetype usual = names.indexOf(QPrinterInfo::defaultPrinterName());
        if (usual > 0) names.move(usual, 0);
    }
    std::vector<std::string> printers;
    for (const QString& name : names) printers.push_back(name.toStdString());
    return printers;
}

bool drawAll(const Pages& pages, QPagedPaintDevice& device, long times = 1) {
    const Box paper = pages.paper();
    device.setPageSize(QPageSize(QPageSize::Letter));
    device.setPageOrientation(paper.width > paper.height ? QPageLayout::Landscape : QPageLayout::Portrait);
    QPainter painter;
    if (!painter.begin(&device)) return false;
    painter.scale(device.logicalDpiX() / double{Pages::unitsPerInch},
                  device.logicalDpiY() / double{Pages::unitsPerInch});
    for (std::size_t sheet = 0; sheet < pages.count() * static_cast<std::size_t>(times); ++sheet) {
        if (sheet > 0 && !device.newPage()) return false;
        pages.draw(painter, sheet % pages.count());
    }
    return painter.end();
}

class QtPrinting : public Printing {
public:
    explicit QtPrinting(Session& session) : session_(session) { ensureApplication(); }

    std::optional<Destination> O_GETDEV() override { return askDestination(session_, installedPrinters()); }

    std::unique_ptr<Composer> compose(PageLayout layout) override { return makeComposer(std::move(layout)); }

    bool preview(std::shared_ptr<const Pages> pages, const PreviewCommands& commands) override {
        return showPreview(session_, std::move(pages), commands);
    }

    void print(const Pages& pages, const Destination& destination, const std::string& job) override {
        if (destination.kind == Destination::Kind::Pdf) return savePdf(pages, destination.file, job);
        const QPrinterInfo printer = QPrinterInfo::printerInfo(QString::fromStdString(destination.printer));
        if (!printer.isNull()) return printOnPaper(pages, printer, destination.copies, job);

        const Moment now = session_.now();
        const std::string file =
            session_.files().inHome(cat(job, now.date.format("_YYYYMMDD"), now.time.format("_HHMMSS"), ".pdf"));
        savePdf(pages, file, job);
        session_.show(
            {"No hay impresora instalada. El reporte quedó en el archivo|" + file, "Imprimir", Icon::Information});
    }

    std::vector<std::string> metafiles(const Pages& pages) override {
        const auto& composed = dynamic_cast<const ComposedPages&>(pages);
        std::vector<std::string> images;
        for (std::size_t page = 0; page < pages.count(); ++page) {
            images.push_back(metafileOf(composed.typeset(page), pages.paper()));
        }
        return images;
    }

    void O_ENVIARMAIL(const std::string& message, const std::string& subject,
                      const std::vector<std::string>& attachments) override {
        Files& files = session_.files();
        std::vector<Attachment> attached;
        for (const std::string& name : attachments) {
            auto bytes = files.read(name);
            if (!bytes) throw Failure("No se encuentra el archivo " + name);
            attached.push_back({files.resolve(name), std::move(*bytes)});
        }
        files.stage(message, mailMessage(subject, session_.now(), attached))->publish();
    }

    std::optional<std::string> WINEXPEXCEL(const Sheet& sheet, const std::string& target) override {
        return exportSheet(session_, sheet, target);
    }

private:
    void savePdf(const Pages& pages, const std::string& file, const std::string& title) {
        QBuffer bytes;
        bytes.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&bytes);
        pdf.setTitle(QString::fromStdString(title));
        pdf.setPageMargins({});
        if (!drawAll(pages, pdf)) throw Failure("No se pudo generar el archivo " + file);
        session_.files().stage(file, bytes.data().toStdString())->publish();
    }

    static void printOnPaper(const Pages& pages, const QPrinterInfo& device, long copies, const std::string& job) {
        QPrinter printer(device, QPrinter::HighResolution);
        printer.setDocName(QString::fromStdString(job));
        printer.setFullPage(true);
        const bool copiesItself = printer.supportsMultipleCopies();
        if (copiesItself) printer.setCopyCount(static_cast<int>(copies));
        if (!drawAll(pages, printer, copiesItself ? 1 : copies) || printer.printerState() == QPrinter::Error) {
            throw Failure("No se pudo imprimir en " + device.printerName().toStdString());
        }
    }

    Session& session_;
};

}  // namespace
}  // namespace qvbc::host

qvbc::Printing* qvbc_printing(qvbc::Session& session) {
    return new qvbc::host::QtPrinting(session);
}
