// What the menu tree offers, which export each row starts, and which windows start the rest. The suite's security
// reads them too, to tell how a clerk reaches a window, and links no part of the module: so they are whole here.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "common/platform/module.h"
#include "common/platform/suite.h"
#include "common/text.h"

namespace qvbc {

struct MenuRow {
    int LEVEL;
    std::string_view TEXTO;
    std::string_view PROCEDIMIENTO;  // a procedure's identifier, or the key of a row that only groups others
};

inline constexpr MenuRow transferMenu[] = {
    {1, "Transferencia", "Transferencia"},
    {2, "Transferir a ....", "?Transferira"},
    {3, "Davivienda", "?TransferiraDavivienda"},
    {4, "Via Modem Nuevo Formato", "Rxbc0:WinTransDav"},
    {4, "Parámetros", "Nen0061"},
    {3, "Citibank", "?TransferiraCitibank"},
    {4, "PayLink Plus 1024", "Qvbc0:PlayLink1024"},
    {4, "Transferencia ", "Nen086"},
    {4, "Parámetros", "Nen0062"},
    {3, "Santander", "?TransferiraSantander"},
    {4, "Transferencia", "Qvbc0:WinTransSder"},
    {4, "Transferencia Anterior", "Qvbc0:WinTransSderAnt"},
    {4, "Transferencia ACH", "Qvbc0:WinSantanderACH"},
    {3, "Bancafe", "?TransferiraBancafe"},
    {4, "Transferencia", "Qvbc0:WinTransBanCafe"},
    {4, "Parámetros", "Nen0063"},
    {3, "Coobancoquia", "?Coobancoquia"},
    {4, "Transferencia", "Rxbc0:Coobanq"},
    {3, "Banco de Bogotá", "?Banco de Bogotá"},
    {4, "Transferencia", "Rxbc0:Bogota"},
    {3, "Fiduciaria Banco Bogota", "?Fiduciaria"},
    {4, "Transferencia", "Qvbc0:fiduciaria"},
    {3, "Tarjeta Efectiva", "?Qvbc0:TarEfe"},
    {4, "Matricula Tarjeta Efectiva", "Qvbc0:TagEMPmatTarEfe"},
    {4, "Pago Tarjeta Efectiva", "Qvbc0:TarjetaEfec"},
    {3, "Caja Social", "?CajaSocial"},
    {4, "Matricula", "Qvbc0:WinMatCajaSocial"},
    {4, "Transferencia", "Qvbc0:WinCajaSocial"},
    {3, "Uconal", "?Uconal"},
    {4, "Transferencia", "Rxbc0:WinUconal"},
    {3, "Banco Ganadero", "?Banco Ganadero"},
    {4, "Transferencia", "Rxbc0:BcoGanaderoNvo"},
    {3, "Cootrafa", "?Cootrafa"},
    {4, "Transferencia", "Rxbc0:Cootrafa"},
    {3, "Colmena", "?Colmena"},
    {4, "Transferencia", "Rxbc0:Colmena"},
    {3, "Colmena ACH", "?ColmenaACH"},
    {4, "Transferencia", "Rxbc0:ColmenaACH"},
    {3, "GranAhorrar", "?GranAhorrar"},
    {4, "Transferencia", "Rxbc0:GranAhorrar"},
    {3, "Banco AV Villas", "?Las Villas"},
    {4, "Transferencia Nueva", "Qvbc0:BcoAV_Villas"},
    {3, "Banco de Credito", "?Banco de Credito"},
    {4, "Transferencia", "Rxbc0:Wincredito"},
    {3, "Banco de Occidente", "?Banco de Occidente"},
    {4, "Transferencia", "Qvbc0:BcoOccidente"},
    {3, "ABN Bank", "?Banco abn"},
    {4, "Transferencia", "Qvbc0:ABNBank"},
    {3, "BOFA-SWIT", "?Banco bofa"},
    {4, "Transferencia", "Qvbc0:BcoBOFA"},
    {3, "Banco Real", "?Banco Real"},
    {4, "Transferencia", "Qvbc0:WinBcoReal"},
    {3, "BanColombia", "?ACHs"},
    {4, "Transferencia", "Rxbc0:ACHs"},
    {4, "Transferencia PAB", "Rxbc0:ACHsPAB"},
    {4, "Transferencia PAB Ver 1", "Rxbc0:ACHsPABVer1"},
    {4, "Matricula", "Qvbc0:TagEMPmatc"},
    {3, "ColpatriaACH", "?ColpatriaACH"},
    {4, "Transferencia", "Rxbc0:ColpatriaACH"},
    {3, "Tequendama", "?Tequendama"},
    {4, "Transferencia", "Rxbc0:WinBcoTequendama"},
    {3, "Banco Pichincha", "Qvbc0:WinPichincha"},
    {3, "Banco BBVA", "Qvbc0:BcoBBVA"},
    {3, "Banco Agrario", "Qvbc0:Agrario"},
    {3, "Banco Agrario Gentiext", "Qvbc0:AgrarioGentiext"},
    {3, "Banco HSBC", "Qvbc0:HSBC"},
    {3, "Especial", "Qvbc0:Especial"},
    {3, "Especial 2", "Qvbc0:Especial2"},
    {3, "Corficolombiana", "Qvbc0:Corficolombiana"},
    {3, "Por Proceso Definido", "?Por Proceso Definido"},
    {4, "Transferencia", "Nen090"},
    {2, "Otras Transferencias", "?OtrasTransferencias"},
    {3, "Pensiones Voluntarias Porvenir", "Rxbc0:PenVolPorv"},
    {3, "Pensiones Voluntarias Proteccion", "Rxbc0:PenVolProt"},
    {3, "Skandia", "?Skandia"},
    {4, "Afiliaciones Skandia", "Qvbc0:WinAfilSkandia"},
    {4, "Pagos Skandia", "Qvbc0:WinPagSkandia"},
    {3, "Coogranada", "?coogranada"},
    {4, "Transferencia", "Qvbc0:Coogranada"},
    {3, "Banco NICARAGUA", "Qvbc0:BACNIC"},
    {3, "Banco HONDURAS", "Qvbc0:BANCOHONDURAS"},
    {3, "Banco REPUBLICA DOMINICANA", "Qvbc0:BANCOREPUBLICAD"},
    {3, "Banco BanIstmo PANAMA", "Qvbc0:BANISTMO"},
    {3, "Banco General PANAMA", "Qvbc0:BancoGeneral"},
    {3, "Cooperativa Financiera de Antioquia (CFA)", "Qvbc0:FCA"},
};

inline constexpr MenuRow helpMenu[] = {
    {2, "Ayuda", "AyudasdelSistema"},
    {3, "Registro", "Zep:BrwTHY"},
    {3, "Buscar Ayuda sobre...", "Zep:TreeAyuda"},
    {3, "Generar Ayuda sobre...", "Zep:GenAyuda"},
};

inline std::span<const MenuRow> transferRows() {
    return transferMenu;
}

inline std::span<const MenuRow> helpRows() {
    return helpMenu;
}

struct MenuEntry {
    std::string exportName;
    Call call = {};
};

// The help module knows the tree by this name.
inline constexpr std::string_view helpIdentifier = "Qvbcm:TreeApp";
// The tree's button that lists the processes that the users defined, each of which starts one of its windows.
inline constexpr std::string_view userProcessesExport = "QVCSG:BRWBAT@F";

// The help rows that the tree lists for the clerk: all of them, unless the help is restricted, and then those that
// his rights open.
inline std::vector<MenuRow> listedHelpRows(Security& security) {
    const bool restricted = security.LEERSPR(helpIdentifier);
    std::vector<MenuRow> listed;
    for (const MenuRow& row : helpRows()) {
        if (!restricted || security.O_VERIFI(upper(row.PROCEDIMIENTO))) listed.push_back(row);
    }
    return listed;
}

// The window that a help row opens; a blank name for one that the tree does itself.
inline MenuEntry entryOfHelpRow(std::string_view key) {
    const std::string procedure = upper(key);
    if (procedure != "ZEP:BRWTHY" && procedure != "ZEP:TREEAYUDA") return {};
    return {cat(procedure, "@Fsb"), {{std::string(helpIdentifier)}}};
}

// What a transfer row starts; a blank name for one that only groups others. An export is named after its
// procedure's identifier. Those of the bank links have no module in theirs.
inline MenuEntry entryOfRow(std::string_view key) {
    if (key.starts_with('?') || sameCode(key, transferMenu[0].PROCEDIMIENTO)) return {};
    if (sameCode(key, "Qvbc0:TagEMPmatc")) return {"QVBC0:TAGEMPMAT@Fsb", {{"C"}}};
    const bool namesModule = key.find(':') != std::string_view::npos;
    return {cat(namesModule ? "" : "QVBC0:", upper(key), "@F")};
}

// The identifier of the procedure that the export starts, in capitals: the export is named after it.
inline std::string_view procedureOf(std::string_view exportName) {
    return exportName.substr(0, exportName.find('@'));
}

// A window that no menu lists and no row of the tree starts: the buttons or the lookups of other windows start it,
// each by its export, in handlers that say so to nobody until a clerk presses them. So whoever makes a window start
// another writes it here too, and the suite's security finds the way to it through one of them.
struct Opening {
    std::string_view window;                 // its export
    std::span<const std::string_view> from;  // those of the windows that start it
};

namespace openers {

// The final settlements' own transfers, and the list of settlements, start from the window that chooses them.
inline constexpr std::string_view settlementsChoice[] = {"QVBC0:QVLDGENTRANSF@F"};
// The transfers that pay several periods at once, and list them.
inline constexpr std::string_view severalPeriods[] = {"RXBC0:ACHS@F", "RXBC0:ACHSPAB@F", "RXBC0:ACHSPABVER1@F",
                                                      "QVBC0:AGRARIO@F", "RXBC0:AGRARIO@F"};
inline constexpr std::string_view periodList[] = {"QVBC0:WINSLCNOM@F"};
// The transfers that distribute each net over the employee's accounts.
inline constexpr std::string_view distributing[] = {"QVBC0:BCOOCCIDENTE@F", "QVBC0:BCOAV_VILLAS@F",
                                                    "QVBC0:ABNBANK@F", "QVBC0:BCOBOFA@F", "QVBC0:PLAYLINK1024@F"};
// The transfers and enrolments in which the clerk may choose whom to pay.
// clang-format off
inline constexpr std::string_view choosingEmployees[] = {
    "RXBC0:ACHS@F",             "RXBC0:ACHSPAB@F",          "RXBC0:ACHSPABVER1@F",      "RXBC0:ACHSANT@F",
    "RXBC0:COLMENAACH@F",       "RXBC0:COLPATRIAACH@F",     "QVBC0:WINSANTANDERACH@F",  "QVBC0:AGRARIO@F",
    "RXBC0:AGRARIO@F",          "QVBC0:AGRARIOGENTIEXT@F",  "QVBC0:BCOOCCIDENTE@F",     "QVBC0:FIDUCIARIA@F",
    "QVBC0:TARJETAEFEC@F",      "QVBC0:BCOAV_VILLAS@F",     "QVBC0:BCOBBVA@F",          "QVBC0:COOGRANADA@F",
    "QVBC0:ESPECIAL@F",         "QVBC0:ESPECIAL2@F",        "QVBC0:CORFICOLOMBIANA@F",  "QVBC0:WINCAJASOCIAL@F",
    "QVBC0:WINTRANSBANCAFE@F",  "RXBC0:COOTRAFA@F",         "RXBC0:COLMENA@F",          "RXBC0:BCOGANADERO@F",
    "RXBC0:BCOGANADERONVO@F",   "RXBC0:BCOGANADERONVO1@F",  "RXBC0:BOGOTA@F",           "RXBC0:COOBANQ@F",
    "RXBC0:GRANAHORRAR@F",      "RXBC0:WINBCOTEQUENDAMA@F", "RXBC0:WINCREDITO@F",       "RXBC0:WINCREDITO_OLD@F",
    "RXBC0:WINTRANSDAV@F",      "RXBC0:WINTRAVILL@F",       "RXBC0:WINUCONAL@F",        "QVBC0:WINMATCAJASOCIAL@F",
    "QVBC0:ABNBANK@F",          "QVBC0:BANCOHONDURAS@F",    "QVBC0:BANCOREPUBLICAD@F",  "QVBC0:BANISTMO@F",
    "QVBC0:HSBC@F",             "QVBC0:BACNIC@F",           "QVBC0:BCOBOFA@F",          "QVBC0:PAYLINKPLUS@F",
    "QVBC0:PLAYLINK@F",         "QVBC0:PLAYLINK1024@F",     "QVBC0:WINBCOREAL@F",       "QVBC0:BANCOGENERAL@F",
    "QVBC0:WINPICHINCHA@F",     "QVBC0:WINTRANSSDER@F",     "QVBC0:WINTRANSSDERANT@F",  "QVBC0:NEN040@F",
    "QVBC0:NEN080@F",           "QVBC0:NEN0851@F",          "QVBC0:NEN0852@F",          "QVBC0:NEN086@F",
    "QVBC0:NEN087@F",
};
// clang-format on
inline constexpr std::string_view employeeChoice[] = {"RXBC0:WINTPSLC@F"};
// Those that choose the employees by a classification.
inline constexpr std::string_view classifying[] = {
    "RXBC0:COLMENA@F",       "RXBC0:COLMENAACH@F",      "QVBC0:AGRARIOGENTIEXT@F", "QVBC0:QVLDAGRARIOGENTIEXT@F",
    "QVBC0:BANCOHONDURAS@F", "QVBC0:BANCOREPUBLICAD@F", "QVBC0:BANISTMO@F",        "QVBC0:HSBC@F",
    "QVBC0:BACNIC@F",        "QVBC0:TAGEMPMATTAREFE@F", "RXBC0:WINTPSLC@F"};
inline constexpr std::string_view criteria[] = {"QVBC0:WINCLAEMP@F"};
// Conavi's link starts the file of the format that its parameters give.
inline constexpr std::string_view conaviLink[] = {"QVBC0:NEN080@F"};

}  // namespace openers

inline constexpr Opening openings[] = {
    {"QVBC0:QVLDACHS@F", openers::settlementsChoice},
    {"QVBC0:QVLDFIDUCIARIA@F", openers::settlementsChoice},
    {"QVBC0:QVLDBCOOCCIDENTE@F", openers::settlementsChoice},
    {"QVBC0:QVLDAGRARIOGENTIEXT@F", openers::settlementsChoice},
    {"QVBC0:RXLDSLCLQE@F", openers::settlementsChoice},
    {"QVBC0:WINSLCNOM@F", openers::severalPeriods},
    {"QVBC0:SELNOM@F", openers::periodList},
    {"QVBC0:SLCEMPT@F", openers::distributing},
    {"RXBC0:WINTPSLC@F", openers::choosingEmployees},
    {"RXBC0:TAGEMPBCO@F", openers::employeeChoice},
    {"RXBC0:TAGEMPBCOCNV@F", openers::employeeChoice},
    {"RXBC0:VEREMPTRNS@F", openers::employeeChoice},
    {"QVBC0:WINCLAEMP@F", openers::classifying},
    {"QVBC0:FRMQCLEMP@F", openers::criteria},
    {"RXBC0:OGENCONAVIN@F", openers::conaviLink},
    {"QVBC0:OGENCAVIN@F", openers::conaviLink},
};

}  // namespace qvbc
