-- The demonstration company: a textile mill in Medellín with an account, and somebody to pay, at every bank.
-- People, accounts and amounts are invented. The statements suit SQLite and PostgreSQL alike.
-- Identities, accounts and ACH codes are short enough for the narrowest layouts.

-- Banks. Each has branch 01, with the company's account.
INSERT INTO BCO (BANCO, DESCRIPCION) VALUES
    ('01', 'Banco de Bogotá'), ('02', 'Banco Popular'), ('06', 'Banco Santander'),
    ('07', 'Bancolombia'), ('08', 'ABN Bank'), ('09', 'Citibank'),
    ('10', 'HSBC'), ('11', 'Bancafé'), ('13', 'BBVA Ganadero'),
    ('14', 'Banco de Crédito'), ('19', 'Colpatria'), ('22', 'Uconal'),
    ('23', 'Banco de Occidente'), ('26', 'Bank of America'), ('27', 'Banco Real'),
    ('29', 'Banco Tequendama'), ('32', 'Banco Caja Social'), ('40', 'Banco Agrario'),
    ('51', 'Davivienda'), ('52', 'Banco AV Villas'), ('54', 'GranAhorrar'),
    ('55', 'Conavi'), ('57', 'Colmena'), ('60', 'Banco Pichincha'),
    ('70', 'Corficolombiana'), ('71', 'Fiduciaria Bogotá'), ('72', 'Tarjeta Efectiva'),
    ('80', 'Cootrafa'), ('81', 'Coobancoquia'), ('82', 'Coogranada'),
    ('83', 'Cooperativa Financiera de Antioquia'), ('90', 'BAC Nicaragua'), ('91', 'Banco de Honduras'),
    ('92', 'Banco de República Dominicana'), ('93', 'BanIstmo Panamá'), ('94', 'Banco General Panamá');
UPDATE BCO SET CDGACH = '0' || BANCO, COD_ENTIDAD = '10' || BANCO, COD_COMPENSACION = BANCO, COD_ENT = BANCO;
INSERT INTO BCU (BANCO, SUCURSAL, COD_ENT, SUCURSALALTERNO, CAMPO1) SELECT BANCO, '01', BANCO, '101', '101' FROM BCO;
INSERT INTO BCU (BANCO, SUCURSAL, COD_ENT, SUCURSALALTERNO, CAMPO1) VALUES ('07', '02', '07', '102', '102');
INSERT INTO BCT (BANCO, SUCURSAL, CUENTA, TIPO_CTA, CTA_CONTABLE, NOMBRE)
    SELECT BANCO, '01', '4' || BANCO || '052618', '1', '111005' || BANCO, 'Textiles del Aburrá, nómina' FROM BCO;
INSERT INTO BCT (BANCO, SUCURSAL, CUENTA, TIPO_CTA, CTA_CONTABLE, NOMBRE) VALUES
    ('07', '02', '407731904', '2', '11200507', 'Textiles del Aburrá, ahorros');
INSERT INTO ENL (BCO_BCA, CTA_BCA, TIP_BCA, ARH_BCA, BCO_CITI, CTA_CITI, PGO_CITI, ARH_CITI, BANCO_BIC, CUENTA_DB,
                 ARH_BIC, ARHCTL_BIC, BCO_CONAVI, ARH_CONAVI, BCO_DAVI, CTA_DAVI, ARH_DAVI, BCO_DVV_PLT, ARH_DVV_PLT,
                 NROSMN, FCH_APL, FCH_PAG) VALUES
    ('06', '406052618', '2', 'Santander.txt', '09', '409052618', '02', 'Citibank.txt', '07', '407052618',
     'Bic.txt', 'BicControl.txt', '55', 'Conavi.txt', '51', '451052618', 'DaviModem.txt', '51', 'DaviPlataforma.txt',
     '11', '20260316', '20260316');

-- Payrolls and their periods.
INSERT INTO TNM (TIPO_NOM, DIAS, HORAS_DIA, HORAS_MES) VALUES ('01', 15, 8, 240), ('02', 30, 8, 240);
INSERT INTO NOM (TIPO_NOM, CLASE_NOM, DESCRIPCION, POLITICA) VALUES
    ('01', '01', 'Quincenal', 'General'), ('02', '01', 'Mensual, directivos', 'General');
INSERT INTO CPR (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, DESCRIPCION, F_INICIAL, F_FINAL, F_PROCESO) VALUES
    ('01', '01', '2026', '03', '01', 'Primera quincena de marzo', '20260301', '20260315', '20260313'),
    ('01', '01', '2026', '03', '02', 'Segunda quincena de marzo', '20260316', '20260331', '20260330'),
    ('01', '01', '2026', '04', '01', 'Primera quincena de abril, sin liquidar', '20260401', '20260415', '20260414'),
    ('02', '01', '2026', '03', '01', 'Marzo', '20260301', '20260331', '20260330');

-- Payment forms: T one account, M several accounts, E cash.
INSERT INTO FPF (FORMAPAGO, REQ_BANCO, MULTIPLESCTAS) VALUES ('T', 'S', '0'), ('M', 'S', '1'), ('E', 'N', '0');

-- Concepts: 1000 salary, 1010 transport allowance, 1100 severance, 1110 service bonus, 1120 vacation,
-- 2000 health, 2010 pension, 2100 voluntary pension.
INSERT INTO CPT (CONCEPTO, NATURALEZA) VALUES
    ('1000', '1'), ('1010', '1'), ('1100', '1'), ('1110', '1'), ('1120', '1'),
    ('2000', '2'), ('2010', '2'), ('2100', '2');
INSERT INTO AGC (AGRUPACION) VALUES ('PVOL');
INSERT INTO CAD (AGRUPACION, CONCEPTO, SIGNO, PORCENTAJE) VALUES ('PVOL', '2100', '+', 100);
INSERT INTO PRF (PORCENTAJE) VALUES (30);
INSERT INTO FSA (FACTOR_SALARIO, FACTOR) VALUES ('Q', 2), ('M', 1);
INSERT INTO TVA (TIPO_VAC, BAS_PEN_V) VALUES ('01', 'S');
INSERT INTO CNM (BAS_PEN_V) VALUES ('S');
INSERT INTO VSY (IND_VAC) VALUES ('E');

-- Code tables.
INSERT INTO DEP (DEPARTAMENTO, DESCRIPCION) VALUES
    ('05', 'Antioquia'), ('08', 'Atlántico'), ('11', 'Bogotá D.C.'), ('76', 'Valle del Cauca');
INSERT INTO CIU (CIUDAD, DESCRIPCION, DEPARTAMENTO) VALUES
    ('05001', 'Medellín', '05'), ('05360', 'Itagüí', '05'), ('05615', 'Rionegro', '05'),
    ('08001', 'Barranquilla', '08'), ('11001', 'Bogotá', '11'), ('76001', 'Cali', '76');
INSERT INTO DCT (CLASE_DOCTO, CLASE_ALT2) VALUES ('C', '1'), ('E', '2'), ('N', '3'), ('T', '4'), ('P', '5');
INSERT INTO OFI (OFICIO, DESCRIPCION) VALUES
    ('01', 'Operario de telar'), ('02', 'Mecánico'), ('03', 'Auxiliar contable'), ('04', 'Asesor comercial'),
    ('05', 'Supervisor');
INSERT INTO REL (REL_LABORAL, DESCRIPCION) VALUES ('01', 'Término indefinido'), ('02', 'Término fijo');
INSERT INTO RSI (REL_SINDICA, DESCRIPCION) VALUES ('01', 'No sindicalizado'), ('02', 'Sindicalizado');
INSERT INTO CNV (CONVENIO, DESCRIPCION) VALUES ('C01', 'Planta de Itagüí'), ('C02', 'Oficinas y ventas');
INSERT INTO DTR (CRITERIO, ETIQUETA, POR_CIA) VALUES
    ('Area', 'Área', 0), ('Depto', 'Departamento', 0), ('CCosto', 'Centro de costo', 0),
    ('Ubicacion', 'Ubicación', 0), ('Grupo', 'Grupo', 0), ('Subgrupo', 'Subgrupo', 0),
    ('Sucursal', 'Sucursal', 0), ('Seccion', 'Sección', 1);
INSERT INTO DTS (CRITERIO, CODIGO, DESCRIPCION) VALUES
    ('Area', '01', 'Producción'), ('Area', '02', 'Administración y ventas'),
    ('Depto', '01', 'Tejeduría'), ('Depto', '02', 'Mantenimiento'), ('Depto', '03', 'Contabilidad'),
    ('Depto', '04', 'Ventas'), ('Depto', '05', 'Calidad'),
    ('CCosto', '101', 'Costos de fábrica'), ('CCosto', '102', 'Gastos de operación'),
    ('Ubicacion', '01', 'Planta de Itagüí'), ('Ubicacion', '02', 'Sede El Poblado'),
    ('Grupo', '01', 'Operativo'), ('Grupo', '02', 'Administrativo'),
    ('Subgrupo', '01', 'Turno de día'), ('Subgrupo', '02', 'Turno de noche');
INSERT INTO DTS (CRITERIO, CODIGO, DESCRIPCION, EMPRESA, NIT) VALUES
    ('Sucursal', '01', 'Principal', 'Textiles del Aburrá S.A.S.', '900123456');
INSERT INTO DTX (CRITERIO, CODIGO, COMPANIA, DESCRIPCION) VALUES
    ('Seccion', '01', '01', 'Telares'), ('Seccion', '02', '01', 'Oficinas');

-- Employees. Those from 1049 on are the monthly payroll.
INSERT INTO EMP (EMPLEADO, APELLIDO, NOMBRE, SEXO, DOCTO_IDENT, BANCO, CTA_BCO, TIPO_CTA, OFICIO, F_NACIMIENTO) VALUES
    ('1001', 'Restrepo Peña', 'Luz Marina', 'F', '42866024', '07', '523938499', 'A', '01', '19710227'),
    ('1002', 'Gómez Salazar', 'Juan Carlos', 'M', '87981216', '07', '492655486', 'C', '01', '19710907'),
    ('1003', 'Muñoz Mosquera', 'Ana María', 'F', '33258145', '07', '565623510', 'A', '01', '19940208'),
    ('1004', 'Cárdenas Agudelo', 'Andrés Felipe', 'M', '73043823', '07', '555824009', 'A', '03', '19711004'),
    ('1005', 'Zapata Uribe', 'Diana Patricia', 'F', '39490656', '07', '773701293', 'A', '04', '19711019'),
    ('1006', 'Ospina Acosta', 'Jorge Iván', 'M', '83310388', '07', '337384804', 'C', '01', '19700928'),
    ('1007', 'Londoño Ospina', 'Sandra Milena', 'F', '36468605', '07', '550047120', 'A', '01', '19770904'),
    ('1008', 'Rodríguez Vélez', 'Luis Fernando', 'M', '89156684', '07', '701571670', 'A', '01', '19790219'),
    ('1009', 'Martínez Patiño', 'Claudia', 'F', '51166438', '01', '301724977', 'A', '04', '19910218'),
    ('1010', 'Quintero Ramírez', 'Santiago', 'M', '93894472', '02', '705985840', 'A', '01', '19711007'),
    ('1011', 'Arango Parra', 'Paola Andrea', 'F', '48656906', '06', '670930264', 'A', '04', '19950615'),
    ('1012', 'Peña Forero', 'Carlos Mario', 'M', '89648195', '08', '488246102', 'A', '02', '19870426'),
    ('1013', 'Vélez Lozano', 'Marta Lucía', 'F', '38031971', '09', '937335688', 'A', '04', '19830219'),
    ('1014', 'Giraldo Londoño', 'Óscar', 'M', '80074688', '10', '631627137', 'A', '03', '19891215'),
    ('1015', 'Castaño Giraldo', 'Natalia', 'F', '41661588', '11', '178598835', 'A', '03', '19750914'),
    ('1016', 'Mejía Montoya', 'Jhon Jairo', 'M', '75535209', '13', '467279627', 'C', '05', '19770814'),
    ('1017', 'Hernández Duque', 'Yolanda', 'F', '33315577', '14', '183344353', 'A', '04', '19880623'),
    ('1018', 'Rojas Jaramillo', 'Hernán Darío', 'M', '81750036', '19', '633300498', 'A', '03', '19970227'),
    ('1019', 'Salazar Henao', 'Carolina', 'F', '35140560', '22', '609059210', 'A', '01', '19720124'),
    ('1020', 'Patiño Restrepo', 'Sebastián', 'M', '93538166', '23', '794849312', 'A', '01', '19960523'),
    ('1021', 'Montoya Rodríguez', 'Gloria Inés', 'F', '44945012', '26', '472594063', 'A', '04', '19690812'),
    ('1022', 'Álvarez Castaño', 'Wilson', 'M', '75638767', '27', '225730654', 'A', '03', '19990107'),
    ('1023', 'Suárez Álvarez', 'Valentina', 'F', '41644615', '29', '892811641', 'A', '01', '19830713'),
    ('1024', 'Cifuentes Valencia', 'Diego Alejandro', 'M', '86660000', '32', '278634438', 'A', '01', '19960718'),
    ('1025', 'Bedoya Osorio', 'Adriana', 'F', '41322734', '40', '979695030', 'A', '01', '19950909'),
    ('1026', 'Mosquera Pardo', 'Álvaro', 'M', '93702740', '51', '485227600', 'A', '02', '19920405'),
    ('1027', 'Ramírez Gómez', 'Leidy Johana', 'F', '34784504', '52', '262455407', 'A', '01', '19821108'),
    ('1028', 'Duque Martínez', 'Fabio', 'M', '70404769', '54', '992379915', 'A', '02', '19790510'),
    ('1029', 'Valencia Mejía', 'Mónica', 'F', '32137358', '55', '549840379', 'A', '01', '19911019'),
    ('1030', 'Betancur Suárez', 'Julián', 'M', '80690833', '57', '841411915', 'A', '01', '20001021'),
    ('1031', 'Torres Betancur', 'Ángela', 'F', '33811700', '60', '937485860', 'A', '02', '19930713'),
    ('1032', 'Ríos Barrera', 'Gustavo Adolfo', 'M', '83224473', '70', '617031191', 'A', '01', '19930107'),
    ('1033', 'Agudelo Sierra', 'Beatriz Elena', 'F', '34259810', '71', '573119500', 'A', '01', '19780211'),
    ('1034', 'Parra Muñoz', 'Camilo', 'M', '90157062', '72', '209929256', 'A', '01', '19681005'),
    ('1035', 'Jaramillo Quintero', 'Camila', 'F', '50005935', '80', '490423179', 'A', '01', '19690228'),
    ('1036', 'Osorio Hernández', 'Édgar', 'M', '76977734', '81', '503973202', 'A', '03', '19771109'),
    ('1037', 'Barrera Cifuentes', 'Olga Lucía', 'F', '43656458', '82', '491017514', 'A', '03', '19980204'),
    ('1038', 'Niño Torres', 'Mauricio', 'M', '98485596', '83', '600352373', 'A', '02', '19980810'),
    ('1039', 'Caicedo Niño', 'Daniela', 'F', '34881811', '90', '209723116', 'A', '01', '19891209'),
    ('1040', 'Uribe Tobón', 'Rubén Darío', 'M', '86059887', '91', '843090301', 'A', '05', '19780901'),
    ('1041', 'Forero Cárdenas', 'Liliana', 'F', '38885872', '92', '488428749', 'A', '03', '19771218'),
    ('1042', 'Henao Arango', 'Nelson', 'M', '70907395', '93', '667053193', 'A', '05', '19871128'),
    ('1043', 'Pardo Rojas', 'Nubia', 'F', '35053807', '94', '380370306', 'A', '04', '19910312'),
    ('1044', 'Sierra Bedoya', 'Esteban', 'M', '95901938', '51', '671866729', 'C', '01', '20000621'),
    ('1045', 'Tobón Ríos', 'Sofía', 'F', '39484036', '01', '971353560', 'C', '03', '19800427'),
    ('1046', 'Villa Caicedo', 'Jaime', 'M', '83444736', '23', '962564799', 'A', '04', '19820417'),
    ('1047', 'Acosta Villa', 'Rocío', 'F', '48535014', '07', '884909565', 'A', '01', '19690126'),
    ('1048', 'Lozano Zapata', 'William', 'M', '79375730', '40', '378286356', 'A', '02', '19801220'),
    ('1049', 'Echeverri Soto', 'María Isabel', 'F', '42887310', '07', '310458826', 'C', '05', '19720419'),
    ('1050', 'Posada Correa', 'Ricardo', 'M', '70554192', '51', '570193344', 'A', '05', '19691102');
UPDATE EMP SET TIPO_NOM = '01', CLASE_NOM = '01', FACTOR_SALARIO = 'Q', FORMAPAGO = 'T', SUCURSAL = '01',
    CLASE_DOCTO = 'C', IDEMPLEADOOR = EMPLEADO, TIPO_VAC = '01', PROCEDIMTO = '1', ESTADO_CIVIL = 'SO',
    F_ANTIGUEDAD = '20210201', REL_LABORAL = '01', REL_SINDICA = '01', SUC_CIA = '01', DPTO = OFICIO,
    AREA = '01', CCOSTO = '101', UBICACION = '01', GRUPO = '01', SUBGRUPO = '01', SECCION = '01',
    CIUDAD = '05001', CIUDAD_NACE = '05001', CIUDAD_EXPIDE = '05001', CIUDAD_TRABAJA = '05360',
    DIRECCION = 'Calle ' || SUBSTR(CTA_BCO, 1, 2) || ' # ' || SUBSTR(CTA_BCO, 3, 2) || '-' || SUBSTR(CTA_BCO, 5, 2),
    TELEFONO = '2' || SUBSTR(CTA_BCO, 4, 6), CELULAR = '310' || SUBSTR(CTA_BCO, 2, 7),
    DIRECCION_TRABAJO = 'Carrera 42 # 54-155', TELEFONO_TRABAJO = '3720000',
    EMAIL = 'empleado' || EMPLEADO || '@example.com';
UPDATE EMP SET AREA = '02', CCOSTO = '102', UBICACION = '02', GRUPO = '02', SECCION = '02', CIUDAD_TRABAJA = '05001'
    WHERE OFICIO IN ('03', '04');
UPDATE EMP SET ESTADO_CIVIL = 'CA', NRO_HIJOS = 2, F_ANTIGUEDAD = '20120716', PORC_RFTE = 4.5
    WHERE F_NACIMIENTO < '19820101';
UPDATE EMP SET REL_LABORAL = '02', SUBGRUPO = '02', F_ANTIGUEDAD = '20250113' WHERE F_NACIMIENTO > '19950101';
UPDATE EMP SET REL_SINDICA = '02' WHERE OFICIO = '02';
UPDATE EMP SET TIPO_NOM = '02', FACTOR_SALARIO = 'M' WHERE EMPLEADO >= '1049';
UPDATE EMP SET VAR_TRA_10 = 1 WHERE EMPLEADO <= '1004';
UPDATE EMP SET FORMAPAGO = 'M' WHERE EMPLEADO IN ('1003', '1044');
UPDATE EMP SET FORMAPAGO = 'E' WHERE EMPLEADO = '1047';

-- Two employees split their pay: one by a fixed amount, one by percentages.
INSERT INTO EMPT (CNSEMPT, EMPLEADO, BANCO, SUCURSAL, CTA_BCO, TIPO_CTA, TIPOVLR, PRIORIDAD, VALOR) VALUES
    (1, '1003', '80', '01', '118204477', 'A', 'V', 1, 200000),
    (2, '1003', '07', '01', '290871135', 'A', 'P', 2, 100),
    (3, '1044', '51', '01', '660312908', 'C', 'P', 1, 70),
    (4, '1044', '07', '01', '735520461', 'A', 'P', 2, 30);
UPDATE EMPT SET IDTERCERO = (SELECT DOCTO_IDENT FROM EMP WHERE EMP.EMPLEADO = EMPT.EMPLEADO);

-- Salaries, for one period of the employee's payroll.
INSERT INTO HSL (EMPLEADO, F_INICIAL, SALARIO)
    SELECT EMPLEADO, '20260101', 700000 + 190000 * CAST(OFICIO AS INTEGER) + 100 * CAST(SUBSTR(CTA_BCO, 7) AS INTEGER)
    FROM EMP;
UPDATE HSL SET SALARIO = SALARIO * 5 WHERE EMPLEADO >= '1049';
-- Banco General pays in balboas, and has no room for a salary in pesos.
UPDATE HSL SET SALARIO = 1450 WHERE EMPLEADO = '1043';
INSERT INTO EMPV (EMPLEADO, CONVENIO, TIPO_NOM, CLASE_NOM, F_ANTIGUEDAD, F_ULT_SALAR, SALARIO, REL_LABORAL,
                  REL_SINDICA, GRUPO, SUBGRUPO, AREA, OFICIO, DPTO, CCOSTO, UBICACION, SECCION, SUC_CIA)
    SELECT EMP.EMPLEADO, 'C' || AREA, TIPO_NOM, CLASE_NOM, F_ANTIGUEDAD, F_INICIAL, SALARIO, REL_LABORAL,
           REL_SINDICA, GRUPO, SUBGRUPO, AREA, OFICIO, DPTO, CCOSTO, UBICACION, SECCION, SUC_CIA
    FROM EMP JOIN HSL ON HSL.EMPLEADO = EMP.EMPLEADO;
INSERT INTO EMV (EMPLEADO, VARIABLE_, VALOR) SELECT EMPLEADO, 'COD_EMP_BOFA', 'TDA' || EMPLEADO FROM EMP WHERE BANCO = '26';
INSERT INTO EMV (EMPLEADO, VARIABLE_, VALOR) SELECT EMPLEADO, 'COD_CTA_BOFA', CTA_BCO FROM EMP WHERE BANCO = '26';
INSERT INTO AGD (AGRUPACION, DATO) VALUES ('PLANTA', '01'), ('PLANTA', '02');
INSERT INTO OGR (AGRUPACION, DATO, OFICIO, EMPLEADO) SELECT 'PLANTA', UBICACION, OFICIO, EMPLEADO FROM EMP;
INSERT INTO VAC (EMPLEADO, CNS, F_SALIDA, F_REGRESO, ESTADO) VALUES ('1002', 1, '20260309', '20260330', '2');

-- March is liquidated. Loom operators and mechanics get the transport allowance; supervisors save in a pension fund.
INSERT INTO MLQ (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, EMPLEADO, ESTADO, CONVENIO, CONCEPTO, NATURALEZA, VALOR)
    SELECT CPR.TIPO_NOM, CPR.CLASE_NOM, ANO, MES, PERIODO, EMPLEADO, ' ', CONVENIO, CONCEPTO, NATURALEZA,
           CASE CONCEPTO WHEN '1000' THEN SALARIO WHEN '1010' THEN 124548 WHEN '2100' THEN 150000
                ELSE SALARIO / 25 END
    FROM EMPV JOIN CPR ON CPR.TIPO_NOM = EMPV.TIPO_NOM AND CPR.MES = '03' CROSS JOIN CPT
    WHERE CONCEPTO IN ('1000', '2000', '2010') OR (CONCEPTO = '1010' AND OFICIO <= '02')
       OR (CONCEPTO = '2100' AND OFICIO = '05');

-- Those who left in March, one at each bank that pays final settlements.
INSERT INTO EMP (EMPLEADO, APELLIDO, NOMBRE, SEXO, DOCTO_IDENT, BANCO, CTA_BCO) VALUES
    ('0901', 'Cano Marín', 'Teresa', 'F', '43210987', '07', '204816327'),
    ('0902', 'Galeano Ruiz', 'Pedro Nel', 'M', '71654320', '07', '512907733'),
    ('0903', 'Ibáñez Mora', 'Lorena', 'F', '52340118', '23', '833051246'),
    ('0904', 'Palacio Díaz', 'Germán', 'M', '79880452', '71', '145672209'),
    ('0905', 'Úsuga Toro', 'Amparo', 'F', '39420675', '40', '967340158'),
    ('0906', 'Yepes Lopera', 'Hugo', 'M', '98531764', '55', '378264901');
UPDATE EMP SET TIPO_NOM = '01', CLASE_NOM = '01', ESTADO = 'R', FORMAPAGO = 'T', SUCURSAL = '01', TIPO_CTA = 'A',
    CLASE_DOCTO = 'C', F_ANTIGUEDAD = '20230301', OFICIO = '01', AREA = '01', DPTO = '01', CCOSTO = '101',
    UBICACION = '01', SUC_CIA = '01', CIUDAD = '05001', CIUDAD_TRABAJA = '05360'
    WHERE EMPLEADO < '1000';
INSERT INTO LQE (EMPLEADO, CNS, ESTADO, FORMAPAGO, F_INGRESO, TIEMP_SERV, SAL_BAS_MES, COMPANIA, TIPO_NOM, CLASE_NOM,
                 ANO, MES, PERIODO, BANCO, SUCURSAL, CTA_BCO, OFICIO, AREA, DPTO, CCOSTO, UBICACION, SUC_CIA)
    SELECT EMPLEADO, CAST(EMPLEADO AS INTEGER) - 900, '2', FORMAPAGO, F_ANTIGUEDAD, 1090, 1850000, '01', TIPO_NOM,
           CLASE_NOM, '2026', '03', '20260301', BANCO, SUCURSAL, CTA_BCO, OFICIO, AREA, DPTO, CCOSTO, UBICACION, SUC_CIA
    FROM EMP WHERE ESTADO = 'R';
UPDATE LQE SET F_RETIRO = '20260310', F_LIQ = '20260312', FECHACTABLE = '20260315';
INSERT INTO LQD (CNS_LQE, EMPLEADO, F_RETIRO, ESTADO, CONCEPTO, VALOR)
    SELECT CNS, EMPLEADO, F_RETIRO, '1', CONCEPTO,
           CASE CONCEPTO WHEN '1000' THEN 616667 WHEN '1120' THEN 410000 + 73250 * CNS WHEN '2000' THEN 24667
                ELSE 408157 END
    FROM LQE CROSS JOIN CPT WHERE CONCEPTO IN ('1000', '1100', '1110', '1120', '2000');

-- Parameters that have no default: who signs the letters, the company's codes at Banco Agrario and Conavi, what
-- Porvenir's header tells of the employer, and the key that Skandia gave the company.
INSERT INTO VSV (IDVARIABLE, DATO, DESCRIPCION) VALUES
    ('Rpt:Representante', 'María Isabel Echeverri Soto', 'Representante Legal'),
    ('Rpt:CargoRep', 'Gerente', 'Cargo Representante Legal'),
    ('Qvbc:NroGent', '1111', 'Nro Gentiex'),
    ('AVI_LQE:Regional', '1', 'Regional Enlace Conavi Def.'),
    ('AVI_LQE:Instalacion', '1', 'Instalacion Enlace Conavi Def.'),
    ('AVI_LQE:Entidad', '55', 'Entidad Enlace Conavi Def.'),
    ('AVI_LQE:Entidad_Orig', '55', 'Entidad de Origen Enlace Conavi Def.'),
    ('AVI_LQE:Oficina', '101', 'Oficina de Origen Enlace Conavi Def.'),
    ('AVI_LQE:Cuenta', '455052618', 'Cuenta de Origen Enlace Conavi Def.'),
    ('AVI_LQE:Tipo_Cuenta', '1', 'Tipo Cuenta de origen Conavi Def.'),
    ('PORV:DIRECCION', 'Carrera 42 # 54-155', 'Dirección Empresa para Porvenir'),
    ('PORV:CIUDAD', 'Medellín', 'Ciudad Empresa para Porvenir'),
    ('PORV:RESPONSABLE', 'Sofía Tobón Ríos', 'Responsable Empresa para Porvenir'),
    ('PORV:TELEFONO', '6043720000', 'Telefono Empresa para Porvenir'),
    ('PORV:FAX', '6043720001', 'Fax Empresa para Porvenir'),
    ('SKAN:CLAVE', '104726', 'Clave de Identificación Skandia');
UPDATE VSV SET TP_VARIABLE = 'Alfanumerica';

-- Help for the windows whose "Ayuda" has a text of its own.
INSERT INTO THY (TEMA, TITULO, TEXTO) VALUES
    ('Liq240R', 'Empleados a Transferir',
     'Marque con doble clic, o con Enter, a los empleados que se pagan en esta transferencia y oprima "Procesar Marcados"'
     || ': la lista queda abierta para marcar más.|"Todos" toma a todos los empleados de la nómina y del rango elegido'
     || ' y cierra la lista.|"DesMarcar" quita todas las marcas e "Invertir Marcas" las invierte.'
     || '|Al salir se pagan los empleados procesados.'),
    ('nen0053', 'Parámetros de Enlace BIC',
     'Los archivos de detalle y de control que se entregan al banco, el banco del enlace y la cuenta de la empresa que'
     || ' se debita.|"Aceptar" los guarda para la próxima transferencia por enlace BIC.'),
    ('nen0058', 'Parámetros de Enlace CONAVI',
     'El archivo que se entrega a Conavi y el banco del enlace.'
     || '|"Aceptar" los guarda para la próxima transferencia por enlace Conavi.'),
    ('nen0061', 'Parámetros de Enlace Davivienda',
     'Para el enlace Plataforma, el archivo y el banco; para el enlace Modem, el archivo, el banco y la cuenta de la'
     || ' empresa que se debita.|"Aceptar" los guarda para la próxima transferencia a Davivienda.'),
    ('nen0062', 'Parámetros de Enlace CITIBANK',
     'El archivo, el banco, el número de la orden de pago con que el banco concilia el pago, el tipo de pago (02, nómina)'
     || ' y la cuenta de la empresa que se debita.|"Aceptar" los guarda para la próxima transferencia a Citibank.'),
    ('nen0063', 'Parámetros de Enlace SANTANDER',
     'El archivo que se entrega al banco y el banco del enlace.'
     || '|"Aceptar" los guarda para la próxima transferencia por enlace Santander.'),
    ('Rxbc0_WinTpSLC', 'Selección de Tipo de Transferencia',
     'Elija por qué se escogen los empleados a pagar (empleado, área, departamento, oficio...) y el rango, desde y hasta.'
     || '|"Definir Transferencia" abre la lista de esos empleados para marcarlos y "Consultar a Quienes" muestra los ya'
     || ' escogidos.|Con "Aceptar" la transferencia paga solo a ellos.'),
    ('Qvbc0_rxldSlcLQE', 'Liquidaciones Definitivas',
     'Las liquidaciones definitivas de la forma de pago y de las fechas elegidas, por empleado.'
     || '|Escriba el código de un empleado para ubicarlo y oprima "Seleccionar".');
