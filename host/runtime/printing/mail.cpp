/*
 * Builds a multipart mail message as text. mailMessage writes the headers, then a short Spanish
 * note and each attachment as parts in base 64, each opened by the boundary, and closes with the
 * boundary and two hyphens.
 */
#include "runtime/printing/mail.h"

#include <QDateTime>
#include <QFileInfo>
#include <QUrl>

#include "common/text.h"

namespace qvbc::host {
namespace {

// No line of base 64 begins with it.
constexpr std::string_view boundary = "=_qvbc_";

std::string base64(std::string_view bytes) {
    return QByteArray(bytes.data(), std::ssize(bytes)).toBase64().toStdString();
}

// Encoded, so that no value can begin another header.
std::string headerText(std::string_view text) {
    // Nine characters are at most 36 bytes, or 48 in base 64, and the wrapping adds 12. Cutting
    // between characters keeps each encoded word readable by itself.
    constexpr std::size_t wordLength = 9;  // characters of up to four bytes, which keep a line under 76
    std::vector<std::string> words;
    for (std::size_t first = 1; first <= length(text); first += wordLength) {
        words.push_back("=?UTF-8?B?" + base64(slice(text, first, first + wordLength - 1)) + "?=");
    }
    // The space after the line break marks the next line as a continuation of the same header.
    return join(words, "\r\n ");
}

std::string fileNameParameter(const QString& name) {
    const std::string encoded = QUrl::toPercentEncoding(name).toStdString();
    // A name that encoding leaves unchanged can stand in quotes. Otherwise the extended form is
    // used: "Ach 1.wmf" becomes filename*=UTF-8''Ach%201.wmf.
    return encoded == name.toStdString() ? "filename=\"" + encoded + '"' : "filename*=UTF-8''" + encoded;
}

std::string part(std::string_view headers, std::string_view bytes) {
    // 57 bytes make 76 characters. As a multiple of three it also keeps padding out of all lines
    // but the last.
    constexpr std::size_t bytesPerLine = 57;
    std::string text = cat("--", boundary, "\r\n", headers, "\r\nContent-Transfer-Encoding: base64\r\n\r\n");
    for (std::size_t at = 0; at < bytes.size(); at += bytesPerLine) {
        text += base64(bytes.substr(at, bytesPerLine)) + "\r\n";
    }
    return text;
}

}  // namespace

std::string mailMessage(const std::string& subject, Moment written, const std::vector<Attachment>& attachments) {
    // Hundredths of a second become milliseconds: 4500000 is 45000000 ms, or 12:30. The date is in
    // local time.
    const QDateTime date({written.date.year(), written.date.month(), written.date.day()},
                         QTime::fromMSecsSinceStartOfDay(static_cast<int>(written.time.hundredths * 10)));
    std::string message = cat("Date: ", date.toString(Qt::RFC2822Date).toStdString(),
                              "\r\nSubject: ", headerText(subject), "\r\nX-Unsent: 1\r\nMIME-Version: 1.0\r\n",
                              "Content-Type: multipart/mixed; boundary=\"", boundary, "\"\r\n\r\n");
    message += part("Content-Type: text/plain; charset=UTF-8", "Se adjuntan las páginas del reporte.\r\n");
    for (const Attachment& attachment : attachments) {
        const QFileInfo file(QString::fromStdString(attachment.path));
        message += part(cat("Content-Type: ", file.suffix() == "wmf" ? "image/wmf" : "application/octet-stream",
                            "\r\nContent-Disposition: attachment; ", fileNameParameter(file.fileName())),
                        attachment.bytes);
    }
    return cat(message, "--", boundary, "--\r\n");
}

}  // namespace qvbc::host
