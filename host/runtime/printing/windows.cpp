#include "runtime/printing/windows.h"

#include <algorithm>

#include "common/failure.h"
#include "runtime/printing/sheet_formats.h"

namespace qvbc::host {
namespace {

constexpr long mostCopies = 99;

struct NamedDestination {
    const char* name;
    const char* label;
    Destination::Kind kind;
};

constexpr NamedDestination destinations[] = {
    {"Impresora", "Impresora", Destination::Kind::Printer},
    {"Disco", "Disco (PDF)", Destination::Kind::Pdf},
    {"Archivo", "Archivo (texto)", Destination::Kind::TextFile},
    {"MetaFile", "MetaFile (imágenes)", Destination::Kind::PageImages},
    {"Email", "Email", Destination::Kind::Mail},
};

const NamedDestination& destinationNamed(std::string_view name) {
    for (const NamedDestination& destination : destinations) {
        if (sameCode(name, destination.name)) return destination;
    }
    return destinations[0];
}

void fileField(Session& session, Window& window, const Variable& name) {
    window.line("Archivo :");
    window.entry(name);
    window
        .button("?LookupFile", "...",
                [&session, name] {
                    const auto chosen = session.ask(
                        {.kind = Dialog::Kind::SaveFile, .caption = "Guardar como", .text = name.get()});
                    if (chosen) name.set(*chosen);
                })
        .role(ButtonRole::File);
}

void requireFileName(Window& window, const char* control, std::string_view name) {
    if (!isBlank(name)) return;
    window.focus(control);
    throw Failure("Indique el nombre del archivo.");
}

}  // namespace

std::optional<Destination> askDestination(Session& session, const std::vector<std::string>& printers) {
    Pwf& pwf = session.pwf();
    std::string name = destinationNamed(pwf.DESTINO).name;
    Destination chosen{
        .file = clip(pwf.TMPFILE), .printer = clip(pwf.GENPRINT), .copies = std::max(pwf.NCOPIAS, 1L)};
    if (!printers.empty() && std::ranges::count(printers, chosen.printer) == 0) chosen.printer = printers.front();

    // The name follows the destination until the user gives one of his own.
    const std::string proposed = session.files().inHome("Reporte");
    const auto follow = [&] {
        chosen.kind = destinationNamed(name).kind;
        if (chosen.file.empty() || chosen.file == proposed || chosen.file == proposed + ".pdf") {
            chosen.file = chosen.kind == Destination::Kind::Pdf ? proposed + ".pdf" : proposed;
        }
    };
    follow();

    std::vector<Choice> choices;
    for (const NamedDestination& destination : destinations) {
        choices.push_back({destination.label, destination.name});
    }
    Window window("Destino del Reporte");
    window.line("Destino :");
    window.dropList({"PWF:DESTINO", name}, choices).onAccept(follow);
    fileField(session, window, {"PWF:TMPFILE", chosen.file});
    window.line("Impresora :");
    window.dropList({"PWF:GENPRINT", chosen.printer}, choicesOf(printers)).show(!printers.empty());
    if (printers.empty()) window.label("Ninguna instalada");
    window.line("Copias :");
    window.entry({"PWF:NCOPIAS", chosen.copies}, 2);
    window
        .action("?Ok", "Aceptar",
                [&] {
                    if (chosen.kind != Destination::Kind::Printer) {
                        requireFileName(window, "?PWF:TMPFILE", chosen.file);
                    }
                    window.close(Response::Completed);
                })
        .role(ButtonRole::Default);
    window.cancelAction("?Cancel", "Cancelar");
    if (session.run(window) != Response::Completed) return std::nullopt;

    pwf.DESTINO = name;
    pwf.TMPFILE = chosen.file = clip(chosen.file);
    pwf.GENPRINT = chosen.printer;
    pwf.NCOPIAS = chosen.copies = std::clamp(chosen.copies, 1L, mostCopies);
    return chosen;
}

bool showPreview(Session& session, std::shared_ptr<const Pages> pages, const PreviewCommands& commands) {
    Window window("Vista Previa");
    window.preview("?Preview", std::move(pages));
    window.action("?Print", "Imprimir", [&] { window.close(Response::Completed); }).role(ButtonRole::Default);
    if (commands.exportRows) window.action("?Export", "Exportacion", commands.exportRows);
    window.onKey("Alt+F11", commands.help);
    window.cancelAction("?Close", "Cerrar");
    return session.run(window) == Response::Completed;
}

std::optional<std::string> exportSheet(Session& session, const Sheet& sheet, const std::string& target) {
    const SheetFormat* format = &sheetFormats().front();
    std::string code = format->code;
    std::string file = target + format->extension;
    const auto changeFormat = [&] {
        const std::string_view earlier = format->extension;
        format = &*std::ranges::find(sheetFormats(), code, &SheetFormat::code);
        if (file.ends_with(earlier)) file.replace(file.size() - earlier.size(), earlier.size(), format->extension);
    };

    std::vector<std::string> codes;
    for (const SheetFormat& offered : sheetFormats()) codes.emplace_back(offered.code);
    Window window("Exportacion");
    window.line("Formato :");
    window.option({"LOC:FORMATO", code}, choicesOf(codes)).onAccept(changeFormat);
    fileField(session, window, {"LOC:ARCHIVO", file});
    window
        .action("?Ok", "Exportar",
                [&] {
                    requireFileName(window, "?LOC:ARCHIVO", file);
                    file = clip(file);
                    session.files().stage(file, format->bytesOf(sheet))->publish();
                    window.close(Response::Completed);
                })
        .role(ButtonRole::Default);
    window.cancelAction("?Cancel", "Cancelar");
    if (session.run(window) != Response::Completed) return std::nullopt;
    return file;
}

}  // namespace qvbc::host
