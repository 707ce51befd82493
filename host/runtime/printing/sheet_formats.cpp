#include "runtime/printing/sheet_formats.h"

#include <xlsxwriter.h>

#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamWriter>

#include "common/failure.h"
#include "common/text.h"

namespace qvbc::host {
namespace {

QString printable(std::string_view text) {
    return QString::fromStdString(blankControls(text));
}

Cells titlesOf(const Sheet& sheet) {
    Cells titles;
    for (const SheetColumn& column : sheet.columns) titles.push_back(column.title);
    return titles;
}

std::string html(const Sheet& sheet) {
    const auto escaped = [](std::string_view text) { return printable(text).toHtmlEscaped().toStdString(); };
    // A spreadsheet that opens the page takes the cells' format from mso-number-format or sdnum.
    std::string page = cat("<!DOCTYPE html>\n<html lang=\"es\">\n<head>\n<meta charset=\"utf-8\">\n<title>",
                           escaped(sheet.title), R"(</title>
<style>
table { border-collapse: collapse; font: 10pt Arial, sans-serif }
th, td { border: 1px solid #999; padding: 2px 6px }
.texto { mso-number-format: "\@" }
</style>
</head>
<body>
<table>
<tr>)");
    for (const std::string& title : titlesOf(sheet)) page += cat("<th>", escaped(title), "</th>");
    page += "</tr>\n";
    for (const Cells& row : sheet.rows) {
        page += "<tr>";
        for (std::size_t i = 0; i < row.size(); ++i) {
            page +=
                cat(sheet.columns[i].numeric ? R"(<td align="right">)" : R"(<td class="texto" sdnum="1033;0;@">)",
                    escaped(row[i]), "</td>");
        }
        page += "</tr>\n";
    }
    return page + "</table>\n</body>\n</html>\n";
}

void fillWorkbook(lxw_workbook* book, const Sheet& sheet) {
    lxw_worksheet* cells = workbook_add_worksheet(book, "Reporte");
    lxw_format* heading = workbook_add_format(book);
    lxw_format* money = workbook_add_format(book);
    format_set_bold(heading);
    format_set_num_format(money, "#,##0.00");
    worksheet_freeze_panes(cells, 1, 0);
    const auto columns = static_cast<lxw_col_t>(sheet.columns.size());
    for (lxw_col_t x = 0; x < columns; ++x) {
        const SheetColumn& column = sheet.columns[x];
        worksheet_set_column(cells, x, x, static_cast<double>(column.width + 6), nullptr);
        worksheet_write_string(cells, 0, x, column.title.c_str(), heading);
        for (lxw_row_t y = 0; y < sheet.rows.size(); ++y) {
            const QString value = printable(sheet.rows[y][x]);
            if (column.numeric) {
                worksheet_write_number(cells, y + 1, x, value.toDouble(), money);
            } else {
                worksheet_write_string(cells, y + 1, x, qUtf8Printable(value), nullptr);
            }
        }
    }
}

// The library writes only to a file.
std::string workbook(const Sheet& sheet) {
    const QTemporaryDir folder;
    QFile file(folder.filePath("reporte.xlsx"));
    lxw_workbook* book = folder.isValid() ? workbook_new(QFile::encodeName(file.fileName()).constData()) : nullptr;
    if (book != nullptr) fillWorkbook(book, sheet);
    if (book == nullptr || workbook_close(book) != LXW_NO_ERROR || !file.open(QIODevice::ReadOnly)) {
        throw Failure("No se pudo preparar la hoja de cálculo en la carpeta temporal.");
    }
    return file.readAll().toStdString();
}

std::string richTextOf(std::string_view text) {
    std::string escaped;
    for (const QChar c : printable(text)) {
        const bool plain = c.unicode() < 128 && !QStringView(u"\\{}").contains(c);
        escaped += plain ? std::string(1, c.toLatin1()) : cat("\\u", static_cast<short>(c.unicode()), "?");
    }
    return escaped;
}

// On letter paper on its side, with the titles repeated on every page.
std::string richText(const Sheet& sheet) {
    constexpr std::size_t twipsPerCharacter = 98;
    std::string cellEdges;
    std::size_t edge = 0;
    for (const SheetColumn& column : sheet.columns) {
        edge += std::max(column.width, length(column.title) + 2) * twipsPerCharacter;
        cellEdges += cat(R"(\clbrdrt\brdrs\clbrdrl\brdrs\clbrdrb\brdrs\clbrdrr\brdrs\cellx)", edge);
    }
    const auto tableRow = [&](const Cells& row, bool heading) {
        std::string text = cat(R"(\trowd\trgaph60)", heading ? R"(\trhdr)" : "", cellEdges);
        for (std::size_t i = 0; i < row.size(); ++i) {
            text += cat(R"(\pard\intbl)", sheet.columns[i].numeric ? R"(\qr)" : R"(\ql)", R"({\fs16)",
                        heading ? R"(\b )" : " ", richTextOf(row[i]), R"(}\cell)");
        }
        return text + "\\row\r\n";
    };
    std::string document = cat(R"({\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fswiss Arial;}}{\info{\title )",
                               richTextOf(sheet.title), R"(}}\paperw15840\paperh12240\landscape)",
                               R"(\margl720\margr720\margt720\margb720)", "\r\n", tableRow(titlesOf(sheet), true));
    for (const Cells& row : sheet.rows) document += tableRow(row, false);
    return document + "\\pard\\par}\r\n";
}

std::string delimitedField(std::string_view value, bool numeric) {
    std::string field = blankControls(value);
    // A spreadsheet would take it for a formula.
    if (!numeric && trim(field).find_first_of("=+-@") == 0) field.insert(0, "'");
    return field.find_first_of(";\"") == std::string::npos ? field : '"' + replaceAll(field, "\"", "\"\"") + '"';
}

std::string delimited(const Sheet& sheet) {
    std::string text = join(titlesOf(sheet), ";") + "\r\n";
    for (Cells row : sheet.rows) {
        for (std::size_t i = 0; i < row.size(); ++i) row[i] = delimitedField(row[i], sheet.columns[i].numeric);
        text += join(row, ";") + "\r\n";
    }
    return toWindows1252(text);
}

std::string xml(const Sheet& sheet) {
    QStringList names;
    for (const std::string& title : titlesOf(sheet)) {
        names << printable(orElse(replaceAll(title, " ", "_"), cat("COLUMNA", names.size() + 1)));
    }
    QByteArray bytes;
    QXmlStreamWriter writer(&bytes);
    writer.setAutoFormatting(true);
    writer.writeStartDocument();
    writer.writeStartElement("REPORTE");
    writer.writeAttribute("titulo", printable(sheet.title));
    for (const Cells& row : sheet.rows) {
        writer.writeStartElement("FILA");
        for (std::size_t i = 0; i < row.size(); ++i) {
            writer.writeTextElement(names[static_cast<qsizetype>(i)], printable(row[i]));
        }
        writer.writeEndElement();
    }
    writer.writeEndDocument();
    return bytes.toStdString();
}

}  // namespace

std::span<const SheetFormat> sheetFormats() {
    static constexpr SheetFormat formats[] = {
        {"HTML", ".html", html},      {"EXCEL", ".xlsx", workbook}, {"WORD", ".rtf", richText},
        {"ASCII", ".txt", delimited}, {"XML", ".xml", xml},
    };
    return formats;
}

}  // namespace qvbc::host
