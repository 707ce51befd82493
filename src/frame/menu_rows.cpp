/*
 * Holds the rows of the transfer and help menus and turns the key of a row into the export that it
 * opens. The tables are fixed and handed out as spans, so callers read them in place. A row gives
 * its level, its title and its key. entryOfRow() answers an empty entry for the headings it
 * recognises, and otherwise a name of the form that the export table uses.
 */
#include "frame/menu_rows.h"

#include "common/text.h"

namespace qvbc {
namespace {

// A row names no parent: its place follows from its level and its position, so a level 4 row
// belongs to the nearest level 3 row above it. Moving a heading without the rows below it would
// put them under another one. A level 3 row may also open a procedure directly, as
// "Qvbc0:Especial" does. The first row has to stay first, because entryOfRow() refers to it by
// index.
constexpr MenuRow transfers[] = {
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

// Starts at level 2, with no level 1 row of its own.
constexpr MenuRow help[] = {
    {2, "Ayuda", "AyudasdelSistema"},
    {3, "Registro", "Zep:BrwTHY"},
    {3, "Buscar Ayuda sobre...", "Zep:TreeAyuda"},
    {3, "Generar Ayuda sobre...", "Zep:GenAyuda"},
};

}  // namespace

std::span<const MenuRow> transferRows() {
    // The array lasts as long as the module, so the span may be kept.
    return transfers;
}

std::span<const MenuRow> helpRows() {
    return help;
}

// An export is named after its procedure's identifier. Those of the bank links have no module in theirs.
MenuEntry entryOfRow(std::string_view key) {
    // A key with '?' in front belongs to a heading and opens nothing. The top row is a heading
    // too, but its key lacks that mark, so it is compared by name.
    if (key.starts_with('?') || sameCode(key, transfers[0].PROCEDIMIENTO)) return {};
    // The one row whose key differs from its export's name: the final "c" is left out of the name
    // and "C" is passed as an argument. It has to be tested before the general rule, which would
    // make "QVBC0:TAGEMPMATC@F" of it.
    if (sameCode(key, "Qvbc0:TagEMPmatc")) return {"QVBC0:TAGEMPMAT@Fsb", {{"C"}}};
    // A colon means that the key already has its module. "Qvbc0:Especial" becomes
    // "QVBC0:ESPECIAL@F", while "Nen0061" gets this module's name and becomes "QVBC0:NEN0061@F".
    const bool namesModule = key.find(':') != std::string_view::npos;
    return {cat(namesModule ? "" : "QVBC0:", upper(key), "@F")};
}

}  // namespace qvbc
