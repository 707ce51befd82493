/*
 * Holds the desktop's menus as one table of titles, texts and export names, from which the main
 * window builds its menu bar. The same table, joined with the tree's rows, gives the list of
 * exports that a user's process is checked against. An entry added to a menu therefore also
 * becomes one that such a process may start.
 */
#include "suite/desktop_menus.h"

#include "frame/menu_rows.h"

namespace qvbc::host {

// Built anew at each call. The pointers lead to string literals, so an item may be copied and kept
// after the list is gone. An ampersand marks the access key, and an empty pair of braces is the
// separating line.
std::vector<Menu> menus() {
    return {
        {"&Liquidaciones definitivas",
         {
             {"&Transferencias bancarias", "QVBC0:QVLDGENTRANSF@F"},
             {"&Conavi, con los retiros elegidos en Transferencias bancarias", "QVBC0:QVLDCONAVI@F"},
         }},
        {"&Otros formatos",
         {
             {"Bancolombia, formato anterior", "RXBC0:ACHSANT@F"},
             {"Banco Agrario, otro formato", "RXBC0:AGRARIO@F"},
             {"Banco de Crédito, formato anterior", "RXBC0:WINCREDITO_OLD@F"},
             {"Banco Ganadero, primer formato", "RXBC0:BCOGANADERO@F"},
             {"Banco Ganadero, formato NACHA", "RXBC0:BCOGANADERONVO1@F"},
             {"Citibank PaylinkPlus", "QVBC0:PAYLINKPLUS@F"},
             {"Citibank PlayLink 600", "QVBC0:PLAYLINK@F"},
         }},
        {"E&nlaces",
         {
             {"BIC", "QVBC0:NEN040@F"},
             {"Conavi", "QVBC0:NEN080@F"},
             {"Davivienda Modem", "QVBC0:NEN0852@F"},
             {"Davivienda Plataforma", "QVBC0:NEN0851@F"},
             {"Las Villas", "RXBC0:WINTRAVILL@F"},
             {"Santander", "QVBC0:NEN087@F"},
             {},
             {"Parámetros de BIC", "QVBC0:NEN0053@F"},
             {"Parámetros de Conavi", "QVBC0:NEN0058@F"},
         }},
        // A report asks nothing: bank, account and period are those that the last transfer left.
        // Those of Gentiex also need its number, which only the buttons of its own window give them.
        {"&Informes de la última transferencia",
         {
             {"Carta de soporte de pago, tras Bancolombia Ver 2011", "QVBC0:RPTSOPACH@F"},
             {"Soporte de la planilla de pago", "QVBC0:RPTDETACH@F"},
         }},
        {"&Herramientas",
         {
             {"&Parámetros", "QVLQ:BRWVSV@F"},
             {"&Borrar los pagos registrados de un período", "QVBC0:WINEXTCHQT@F"},
         }},
    };
}

std::vector<std::string> startedFromTheTreeOrTheMenus() {
    std::vector<std::string> started{std::string(userProcessesExport)};
    for (const MenuRow& row : transferRows()) {
        // A row that starts nothing has a blank export and is left out; a blank one in the list
        // could match a blank name.
        std::string exportName = entryOfRow(row.PROCEDIMIENTO).exportName;
        if (!exportName.empty()) started.push_back(std::move(exportName));
    }
    for (const Menu& menu : menus()) {
        for (const MenuItem& item : menu.items) {
            if (item.exportName != nullptr) started.emplace_back(item.exportName);
        }
    }
    // An export that both the tree and a menu start may stand here twice, which does no harm to a
    // search for a match.
    return started;
}

}  // namespace qvbc::host
