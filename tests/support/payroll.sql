-- The company of the acceptance tests. Payroll 01 01, period 2026 03 01, by surname (in byte order, so Á is last):
--
--   E1 Muñoz Peña, José Ángel     1,500,000.50   savings account 12345678901 at bank 07
--   E3 Pérez Ríos, Ana            1,000,000.40   300,000 to savings 55501 at bank 51,
--                                                the other 700,000.40 to current account 77702 at bank 07
--   E4 Quintero, Luis               800,000      at bank 51 only
--   E5 Rojas, Marta                 900,000      paid in cash
--   E6 Zapata, Iván                       0      at bank 07, but his deductions take all
--   E2 Álvarez Gómez, María       2,000,000.25   current account 00987654321 at bank 07
--
-- So bank 07 pays E1, E3 and E2: 4,200,001.15 in all, or 4,200,001 when each is rounded to whole units.
-- Period 2026 03 02 has 100,000 for E1 alone.
INSERT INTO TNM (TIPO_NOM, DIAS, HORAS_DIA, HORAS_MES) VALUES ('01', 15, 8, 240);
INSERT INTO NOM (TIPO_NOM, CLASE_NOM, DESCRIPCION, POLITICA) VALUES ('01', '01', 'Quincenal', 'General');
INSERT INTO CPR (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, DESCRIPCION, F_INICIAL, F_FINAL, F_PROCESO) VALUES
    ('01', '01', '2026', '03', '01', 'Primera de marzo', '20260301', '20260315', '20260314'),
    ('01', '01', '2026', '03', '02', 'Segunda de marzo', '20260316', '20260331', '20260330');
INSERT INTO BCO (BANCO, DESCRIPCION, CDGACH, COD_ENTIDAD, COD_COMPENSACION, COD_ENT) VALUES
    ('07', 'Banco Siete', '5600078', '1007', '17', '2007'),
    ('51', 'Banco Cincuenta y Uno', '5895142', '1051', '61', '2051');
INSERT INTO BCU (BANCO, SUCURSAL, COD_ENT, SUCURSALALTERNO, CAMPO1) VALUES
    ('07', '01', '0701', '711', '721'),
    ('07', '02', '', '', ''),
    ('51', '01', '5101', '511', '521');
INSERT INTO BCT (BANCO, SUCURSAL, CUENTA, TIPO_CTA, CTA_CONTABLE, NOMBRE) VALUES
    ('07', '01', '400123456', '1', '11100501', 'Nómina Siete'),
    ('51', '01', '600987654', '2', '11100502', 'Nómina Cincuenta y Uno');
INSERT INTO FPF (FORMAPAGO, REQ_BANCO, MULTIPLESCTAS) VALUES ('T', 'S', '0'), ('M', 'S', '1'), ('E', 'N', '0');
INSERT INTO CPT (CONCEPTO, NATURALEZA) VALUES ('1000', '1'), ('2000', '2');
INSERT INTO EMP (EMPLEADO, TIPO_NOM, CLASE_NOM, APELLIDO, NOMBRE, DOCTO_IDENT, CLASE_DOCTO, DIRECCION, FORMAPAGO,
                 BANCO, SUCURSAL, CTA_BCO, TIPO_CTA, AREA, DPTO, UBICACION) VALUES
    ('E1', '01', '01', 'Muñoz Peña', 'José Ángel', '71234567', 'C', 'Calle 10 # 5-20', 'T', '07', '01', '12345678901', 'A', 'A1', 'D1', 'U1'),
    ('E2', '01', '01', 'Álvarez Gómez', 'María', '43111222', 'C', 'Carrera 7 # 1-15', 'T', '07', '02', '00987654321', 'C', 'A2', 'D2', 'U1'),
    ('E3', '01', '01', 'Pérez Ríos', 'Ana', '1020304050', 'E', 'Avenida 3 # 8-40', 'M', '51', '01', '55501', 'A', 'A1', 'D3', 'U2'),
    ('E4', '01', '01', 'Quintero', 'Luis', '8300400', 'C', '', 'T', '51', '01', '66601', 'A', 'A2', 'D1', 'U2'),
    ('E5', '01', '01', 'Rojas', 'Marta', '32500600', 'C', '', 'E', '07', '01', '88801', 'A', 'A1', 'D1', 'U1'),
    ('E6', '01', '01', 'Zapata', 'Iván', '98700800', 'C', '', 'T', '07', '01', '99901', 'A', 'A1', 'D1', 'U1');
INSERT INTO EMPT (CNSEMPT, EMPLEADO, BANCO, SUCURSAL, CTA_BCO, TIPO_CTA, IDTERCERO, TIPOVLR, PRIORIDAD, VALOR) VALUES
    (1, 'E3', '51', '01', '55501', 'A', '1020304050', 'V', 1, 300000),
    (2, 'E3', '07', '01', '77702', 'C', '52999888', 'P', 2, 100);
INSERT INTO MLQ (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, EMPLEADO, ESTADO, NATURALEZA, VALOR, CONCEPTO) VALUES
    ('01', '01', '2026', '03', '01', 'E1', ' ', '1', 1600000.75, '1000'),
    ('01', '01', '2026', '03', '01', 'E1', ' ', '2', 100000.25, '2000'),
    ('01', '01', '2026', '03', '01', 'E1', 'C', '1', 999, '1000'),
    ('01', '01', '2026', '03', '01', 'E2', ' ', '1', 2000000.25, '1000'),
    ('01', '01', '2026', '03', '01', 'E3', ' ', '1', 1000000.40, '1000'),
    ('01', '01', '2026', '03', '01', 'E4', ' ', '1', 800000, '1000'),
    ('01', '01', '2026', '03', '01', 'E5', ' ', '1', 900000, '1000'),
    ('01', '01', '2026', '03', '01', 'E6', ' ', '1', 50000, '1000'),
    ('01', '01', '2026', '03', '01', 'E6', ' ', '2', 50000, '2000'),
    ('01', '01', '2026', '03', '02', 'E1', ' ', '1', 100000, '1000');
