// A ledger to report on, and the means to read what a report leaves.
#pragma once

#include "support/drive_test.h"

namespace qvbc::test {

class ReportTest : public PayrollTest {
protected:
    // Gentiex file 11110307 of bank 07: E1 and E2 in period 01, with an empty row and one of a stranger, and E3 in
    // 02.
    ReportTest() {
        sql("INSERT INTO CHQT (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, BANCO_G, N_TRANS, EMPLEADO, BANCO, SUCURSAL, CTA_BCO, VALOR) VALUES"
            " ('01', '01', '2026', '03', '01', '07', '11110307', 'E1', '07', '01', '12345678901', 1000.40),"
            " ('01', '01', '2026', '03', '01', '07', '11110307', 'E2', '07', '02', '00987654321', 1500.40),"
            " ('01', '01', '2026', '03', '01', '07', '11110307', 'E6', '07', '01', '99901', 0),"
            " ('01', '01', '2026', '03', '01', '07', '11110307', 'EX', '07', '01', '5', 50),"
            " ('01', '01', '2026', '03', '01', '51', '11110307', 'E4', '51', '01', '66601', 800000),"
            " ('01', '01', '2026', '03', '02', '07', '11110307', 'E3', '07', '01', '777-02', 700.50);"
            "INSERT INTO DEP (DEPARTAMENTO, DESCRIPCION) VALUES ('05', 'Antioquia');"
            "INSERT INTO CIU (CIUDAD, DESCRIPCION, DEPARTAMENTO) VALUES ('05360', 'Itagüí', '05')");
        setParameter("Rpt:Representante", "Peña, Inés");
    }

    // Up to the destination window. `globals` are script lines that change the usual ones.
    static std::string start(const std::string& report, const std::string& globals = {}) {
        return "global GLO:TIPO_NOM 01\nglobal GLO:CLASE_NOM 01\nglobal GLO:ANO 2026\nglobal GLO:MES 03\n"
               "global GLO:PRD 01\nglobal GLO:BCO 07\nglobal GLO:SUC_EMPRESA 01\nglobal GLO:CTA_EMPRESA 400123456\n"
               "global GLO:NROGENT 11110307\nglobal GLO:TIPOTRANS Sucursal\nglobal GLO:OFIDES 0123\n"
               "global GLO:FECHA_GIRO 07.03.2026\nglobal GLO:FECHA_PAGO 02.04.2026\nglobal GLO:CIUDAD 05360\n"
               "global GLO:OBSERVACION Quincena\n" +
               globals + "start QVBC0:" + report + "@F\n";
    }

    // From there up to the preview. The files' names begin with "r".
    static std::string sendTo(const std::string& destination) {
        return "set PWF:DESTINO " + destination + "\nset PWF:TMPFILE r\npress Aceptar\n";
    }

    std::string textLine(const std::string& report, const std::string& globals = {}) {
        drive(start(report, globals) + sendTo("Archivo") + "press Cerrar\n");
        return file("r.qlt");
    }

    // What a command prints in the scratch folder, with runs of blanks as one.
    [[nodiscard]] std::string outputOf(const std::string& command) const {
        const std::unique_ptr<FILE, int (*)(FILE*)> pipe(
            popen(("cd '" + home() + "' && " + command + " | tr -s ' '").c_str(), "r"), pclose);
        std::string output;
        for (int c = 0; (c = fgetc(pipe.get())) != EOF;) output += static_cast<char>(c);
        return output;
    }

    // Prints to "Disco", and reads the PDF.
    std::string printed(const std::string& report, const std::string& globals = {}) {
        drive(start(report, globals) + sendTo("Disco") + "press Imprimir\n");
        return outputOf("pdftotext -layout r -");
    }

    // Further payments of 1,000 to E4.
    void addPayments(int count) {
        std::string insert =
            "INSERT INTO CHQT (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, BANCO_G, EMPLEADO, VALOR) VALUES";
        for (int i = 0; i < count; ++i) {
            insert += std::string(i > 0 ? "," : "") + " ('01', '01', '2026', '03', '01', '07', 'E4', 1000)";
        }
        sql(insert);
    }
};

}  // namespace qvbc::test
