/*
 * Checks what a report leaves behind for each destination: page images with their list, a mail, a
 * PDF or a file. Most cases drive the windows by script and then read the results with command
 * line tools. Cancelling during the progress needs a screen written in code, which answers windows
 * as they appear. The other concern is a run that is cancelled, refused or broken, which must not
 * leave partial output or touch an earlier file.
 */
#include "common/text.h"
#include "report_test.h"
#include "suite/installation.h"

namespace qvbc::test {
namespace {

using Destinations = ReportTest;

// Accepts the destination, and cancels as soon as the progress shows, which no script can do.
class ImpatientUser : public host::Screen {
public:
    void show(const host::Place& place, WindowView view, std::size_t /*served*/) override {
        // A window can be shown repeatedly, and this answers it only once. Ids are compared with
        // the last one alone, starting from 0.
        if (std::exchange(lastWindow_, place.id) == place.id) return;
        titles.push_back(view.title);
        const auto accept = std::ranges::find(view.controls, "Aceptar", &ControlView::text);
        const auto index = static_cast<std::size_t>(accept - view.controls.begin());
        // The destination has an Aceptar button and is pressed. The progress window has none, so
        // the search ends past the last control and the window is closed, which cancels the
        // report.
        runtime->post(place.id,
                      {accept != view.controls.end() ? UserAction::Kind::Press : UserAction::Kind::Close, index});
    }
    // No dialog is expected on this path, so any question fails the test.
    void ask(const host::Place& /*place*/, const Dialog& dialog) override { ADD_FAILURE() << dialog.text; }
    void remove(const host::Place& /*place*/) override {}
    void beep() override {}
    void setClipboard(std::string_view /*text*/) override {}
    bool openFile(const std::string& /*path*/) override { return true; }
    void notify(const host::Place& /*place*/, int /*code*/, int /*parameter*/) override {}

    // Set after the runtime is built, since each needs the other, but before a procedure starts,
    // because show() uses it unchecked.
    host::Runtime* runtime = nullptr;
    Lines titles;

private:
    int lastWindow_ = 0;
};

TEST_F(Destinations, ACancelledReportSavesAndMailsNothing) {
    // Declared before the runtime, so it is destroyed after it.
    ImpatientUser user;
    host::Runtime runtime(host::assemble({database(), home(), QVBC_MODULE}), user);
    user.runtime = &runtime;
    runtime.setGlobal("GLO:BCO", "07");
    runtime.setGlobal("GLO:NROGENT", "11110307");
    runtime.setGlobal("PWF:DESTINO", "Email");
    runtime.setGlobal("PWF:TMPFILE", home() + "/r");
    runtime.start("QVBC0:QVLDRPTESTRATGENTIEX@F");
    runtime.waitUntilIdle();

    EXPECT_THAT(user.titles, ElementsAre("Destino del Reporte", "Generación de Reportes"));
    for (const char* name : {"r001.wmf", "r.kpv", "r.eml"}) EXPECT_EQ(file(name), "<missing>");
}

TEST_F(Destinations, PageImagesComeWithTheirList) {
    // Sixty more payments push the report onto a second page, which the list has to name.
    addPayments(60);
    const Seen seen = drive(start("RPTDETACH") + sendTo("MetaFile") + "press Cerrar\n");

    EXPECT_THAT(seen.lines("window"), ElementsAre("Destino del Reporte", "Generación de Reportes", "Vista Previa"));
    EXPECT_EQ(file("r.kpv"), crlf({"#REPORT,AT(198,1448,8000,8990),PAPER(PAPER:LETTER)#DETAIL,AT(,,,865)",
                                   "r001.wmf", "r002.wmf"}));
    // These four bytes are the signature of a placeable metafile.
    EXPECT_EQ(outputOf("od -An -tx1 -N4 r002.wmf"), " d7 cd c6 9a\n");
    EXPECT_THAT(file("r001.wmf"), HasSubstr("Muñoz Peña"));
    EXPECT_THAT(file("r002.wmf"), HasSubstr("62,501"));
}

TEST_F(Destinations, MailCarriesThePages) {
    const Seen seen = drive(start("RPTSOPACH") + sendTo("Email") + "press Cerrar\n");

    EXPECT_THAT(seen.lines("open"), ElementsAre(home() + "/r.eml"));
    EXPECT_THAT(file("r.eml"), HasSubstr("filename=\"r.kpv\""));
    // The mail wraps its base64 text, so line ends are removed before looking for the unwrapped
    // encoding.
    EXPECT_THAT(replaceAll(file("r.eml"), "\r\n", ""), HasSubstr(outputOf("base64 -w0 r001.wmf")));
    EXPECT_THAT(file("r.kpv"), HasSubstr("#DETAIL,AT(10,10,7969,9104)\r\nr001.wmf\r\n"));
}

TEST_F(Destinations, TheLogoIsPrintedWhenThereIsOne) {
    // A picture of two pixels by one is easy to recognise, as pdfimages lists width and height.
    writeFile("logo.ppm", "P3 2 1 255 255 0 0 0 0 255\n");
    printed("RPTSOPACH", "global PWF:LOGO logo.ppm\n");
    EXPECT_THAT(outputOf("pdfimages -list r"), HasSubstr("image 2 1"));
    printed("RPTSOPACH", "global PWF:LOGO .\n");
    EXPECT_THAT(outputOf("pdfimages -list r"), Not(HasSubstr("image 2 1")));
}

TEST_F(Destinations, WithoutAPrinterTheReportIsKeptAndTheUserToldWhere) {
    // The print button is hidden only when there is no printer.
    if (drive(start("RPTSOPACH") + "dump\n").state("?PWF:GENPRINT") != "hidden")
        GTEST_SKIP() << "it would use paper";

    // The PDF is named after the report and the moment of the run, so the expected name relies on
    // a fixed clock.
    EXPECT_THAT(drive(start("RPTSOPACH") + "press Aceptar\npress Imprimir\n").messages(),
                ElementsAre(HasSubstr("Qvbc0_RptSopACH_20260316_102030.pdf")));
    EXPECT_THAT(outputOf("pdftotext Qvbc0_RptSopACH_20260316_102030.pdf -"), HasSubstr("BANCOLOMBIA"));
}

TEST_F(Destinations, AReportThatDoesNotEndWellLeavesTheEarlierFile) {
    // One check at the end covers all three failures, since any of them could have overwritten
    // this text.
    writeFile("r.qlt", "earlier");
    drive(start("RPTSOPACH") + "set PWF:DESTINO Archivo\nset PWF:TMPFILE r\npress Cancelar\n");

    sql("INSERT INTO SPR (APLICACION, PROCESO) VALUES ('NOMINA', 'Qvbc0:RptDetACH')");
    // The missing right stops the report after its destination is accepted and before the progress
    // window.
    EXPECT_THAT(drive(start("RPTSOPACH") + sendTo("Archivo")).lines("window"), ElementsAre("Destino del Reporte"));

    // The rights row has to go first, or the report would be refused before reaching the query
    // that the renamed column breaks.
    sql("DELETE FROM SPR; ALTER TABLE CHQT RENAME COLUMN BANCO_G TO GONE");
    const Seen refused = drive(start("RPTSOPACH") + sendTo("Archivo"));
    EXPECT_THAT(refused.lines("stop"), ElementsAre(HasSubstr("CHQT.BANCO_G  = '07'")));
    EXPECT_THAT(refused.lines("window"), Not(Contains("Vista Previa")));
    EXPECT_EQ(file("r.qlt"), "earlier");
}

}  // namespace
}  // namespace qvbc::test
