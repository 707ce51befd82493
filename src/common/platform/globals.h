// What all procedures share (see globals.def). Only the thread that has the turn touches it.
#pragma once

#include "common/tables.h"
#include "common/text.h"

namespace qvbc {

// An employee chosen for a transfer.
struct QBCE {
    Text<20> EMPLEADO;
    Text<35> NOMBRE;
    Date F_ANTIGUEDAD;
    Text<1> ESTADO;
    Text<12> BANCO;
    bool LIQ = false;  // he has open movements in the period
};

// A period of a several-period run.
struct QCN : PayrollKey {
    std::string ESTADO;
    std::string DESCRIPCION;
    Date F_INI;
    Date F_FIN;
};

// A classification criterion, with the range that the user gave it.
struct QCL {
    long CNS = 0;  // priority; it counts when above 0
    std::string CLASIFICA;
    Text<20> DESDE;
    Text<20> HASTA;
    std::string CAMPO;  // its column, or columns, of EMP
    long ORDEN_CNS = 0;
    std::string CRITERIO;
    bool POR_CIA = false;
    Text<40> ETIQUETA;
};

struct Glo {
#define GLO(name, type, first) type name{first};
#define PWF(name, type, first)
#include "common/platform/globals.def"
#undef GLO
#undef PWF

    std::vector<qvbc::QBCE> QBCE;  // ascending by EMPLEADO
    std::vector<qvbc::QCN> QCN;    // ascending by key
    std::vector<qvbc::QCL> QCL;    // ascending by ORDEN_CNS

    [[nodiscard]] bool byAgreement() const {
        return toNumber(IND_CONVENIO) == 1;
    }
    // The column of LQE that F_D and F_H limit.
    [[nodiscard]] std::string_view settlementDateColumn() const {
        if (sameCode(FCH, "L")) return "F_LIQ";
        return sameCode(FCH, "C") ? "FECHACTABLE" : "F_RETIRO";
    }
    [[nodiscard]] PayrollKey payrollKey() const {
        return {TIPO_NOM, CLASE_NOM, ANO, MES, PRD};
    }
    void setPayrollKey(const PayrollKey& key) {
        TIPO_NOM = key.TIPO_NOM;
        CLASE_NOM = key.CLASE_NOM;
        ANO = key.ANO;
        MES = key.MES;
        PRD = key.PERIODO;
    }
};

struct Pwf {
#define GLO(name, type, first)
#define PWF(name, type, first) type name{first};
#include "common/platform/globals.def"
#undef GLO
#undef PWF
};

// A thread's record buffers: where a lookup starts, and where it leaves the row that the user chose.
struct Buffers {
    AGC agc;
    AGD agd;
    BCO bco;
    BCT bct;
    BCU bcu;
    CIU ciu;
    CNV cnv;
    CPR cpr;
    DCT dct;
    DTR dtr;
    DTS dts;
    DTX dtx;
    EMP emp;
    ENL enl;
    FPF fpf;
    LQE lqe;
    NOM nom;
    OFI ofi;
    REL rel;
    RSI rsi;
    QEMPT qempt;
};

}  // namespace qvbc
