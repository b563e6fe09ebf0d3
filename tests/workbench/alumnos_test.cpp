// The student list: splitting its lines, reading UTF-8 and Windows-1252 files,
// the similarity of texts, and matching a record to the closest student.
#include <QTemporaryDir>
#include <QTest>

#include <cstring>

#include "CConfig.h"
#include "Texto1252.h"
#include "bytes_prueba.h"
#include "lineas.h"

namespace {

std::string W(const QString& texto) { return AWin1252(texto).toStdString(); }
QString Q(std::string_view bytes) { return DesdeWin1252(QByteArray(bytes.data(), qsizetype(bytes.size()))); }

// Four students; a "?" stands for a cell the list did not hold.
TBaseAlumnos Clase() {
    TBaseAlumnos b;
    b.lista = {"0", "1", "2", "3"};
    b.lisAp = {W("García López"), W("Pérez Gómez"), W("Pérez Gómez"), "Ruiz"};
    b.lisNom = {"Ana", "Luis", "Luis", "?"};
    b.lisDni = {"11111111A", "22222222", "33333333", "55"};
    return b;
}

template <std::size_t N>
void Poner(char (&campo)[N], const QString& texto) {
    const std::string b = W(texto);
    QVERIFY(b.size() < N);
    std::strcpy(campo, b.c_str());
}

}  // namespace

class PruebaAlumnos : public QObject {
    Q_OBJECT
    QTemporaryDir carpeta_;

private slots:
    // One line split by each rule: (DNI, names) flags, line, surnames, name, DNI;
    // "-" where the rule fills no such list.
    void lineas_data() {
        QTest::addColumn<bool>("hayDni");
        QTest::addColumn<bool>("hayNombre");
        QTest::addColumn<QString>("linea");
        QTest::addColumn<QString>("ap");
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("dni");
        QTest::newRow("tres celdas con blancos") << true << true << "  Pérez Gómez ; Ana María ; 00012345678Z  "
                                                 << "Pérez Gómez" << "Ana María" << "12345678Z";
        QTest::newRow("sin separador tras el nombre") << true << true << "García;Ana" << "García" << "?" << "?";
        QTest::newRow("solo nombres, sin separador") << false << true << "García;Ana" << "García" << "?" << "-";
        QTest::newRow("solo nombres") << false << true << "García López;Ana;" << "García López" << "Ana" << "-";
        QTest::newRow("una celda") << true << true << "García" << "?" << "?" << "?";
        QTest::newRow("celdas vacías y sin DNI") << true << true << ";;García-Ruiz , Ana ;;  "
                                                 << "García-Ruiz" << "Ana" << "?";
        QTest::newRow("Ñ y Ü en los bordes") << true << true << "Ñúñez Muñoz;Begoña Güell Ü;12"
                                             << "Ñúñez Muñoz" << "Begoña Güell Ü" << "12";
        QTest::newRow("DNI: letra y ceros") << true << true << "Pérez;Ana;A0012" << "Pérez" << "Ana" << "A12";
        QTest::newRow("DNI hasta el separador") << true << true << "Pérez;Ana;0123;456" << "Pérez" << "Ana" << "123";
        QTest::newRow("DNI de ceros") << true << true << "Pérez;Ana;000" << "Pérez" << "Ana" << "?";
        QTest::newRow("solo DNI: última celda") << true << false << "Pérez;Ana;X-9;00012" << "-" << "-" << "12";
        QTest::newRow("solo DNI: ceros") << true << false << "Pérez;0000" << "-" << "-" << "?";
        QTest::newRow("solo DNI: sin letras ni cifras") << true << false << " ;-; " << "-" << "-" << "?";
        QTest::newRow("solo DNI: una celda") << true << false << "0012 34B" << "-" << "-" << "12 34B";
    }
    void lineas() {
        QFETCH(bool, hayDni);
        QFETCH(bool, hayNombre);
        QFETCH(QString, linea);
        TBaseAlumnos b;
        b.lista = {W(linea)};
        RepartirBase(&b, hayDni, hayNombre);
        const auto entrada = [](const std::vector<std::string>& l) { return l.empty() ? QString("-") : Q(l.at(0)); };
        QTEST(entrada(b.lisAp), "ap");
        QTEST(entrada(b.lisNom), "nom");
        QTEST(entrada(b.lisDni), "dni");
    }

    // The same list in three encodings loads into the same Windows-1252 entries.
    void codificaciones_data() {
        QTest::addColumn<QByteArray>("bytes");
        const QString texto = "Pérez Gómez;Ana María;00012345678Z\r\nÑúñez;Begoña;7\n\nRuiz;Eva;8\n";
        QTest::newRow("UTF-8") << texto.toUtf8();
        QTest::newRow("UTF-8 con BOM") << "\xEF\xBB\xBF" + texto.toUtf8();
        QTest::newRow("Windows-1252") << AWin1252(texto);
    }
    void codificaciones() {
        QFETCH(QByteArray, bytes);
        const QString ruta = carpeta_.filePath("clase.csv");
        EscribirBytes(ruta, bytes);
        TconfigF config;
        QVERIFY(config.LeerBaseDat(ruta, 1, 1));
        QCOMPARE(config.lista.size(), 4u);
        QCOMPARE(config.lisAp, (std::vector<std::string>{W("Pérez Gómez"), W("Ñúñez"), "?", "Ruiz"}));
        QCOMPARE(config.lisNom, (std::vector<std::string>{W("Ana María"), W("Begoña"), "?", "Eva"}));
        QCOMPARE(config.lisDni, (std::vector<std::string>{"12345678Z", "7", "?", "8"}));
    }

    // An empty file, a missing one and one of blank lines.
    void ficherosSinAlumnos() {
        TconfigF config;
        config.lista = {"viejo"};
        config.lisDni = {"1"};
        const QString vacio = carpeta_.filePath("vacio.txt");
        EscribirBytes(vacio, "");
        QVERIFY(!config.LeerBaseDat(vacio, 1, 1));
        QVERIFY(config.lista.empty() && config.lisAp.empty() && config.lisNom.empty() && config.lisDni.empty());
        QVERIFY(!config.LeerBaseDat(carpeta_.filePath("no_existe.csv"), 1, 0));
        const QString blancos = carpeta_.filePath("blancos.txt");
        EscribirBytes(blancos, "\r\n  \r\n");
        QVERIFY(config.LeerBaseDat(blancos, 1, 0));
        QCOMPARE(config.lisDni, (std::vector<std::string>{"?", "?"}));
    }

    void textoAWin1252_data() {
        QTest::addColumn<QByteArray>("entrada");
        QTest::addColumn<QByteArray>("salida");
        QTest::newRow("ASCII") << QByteArray("Ana;1") << QByteArray("Ana;1");
        QTest::newRow("Windows-1252 no es UTF-8") << QByteArray("N\xfa\xf1""ez") << QByteArray("N\xfa\xf1""ez");
        QTest::newRow("UTF-8 del bloque 0x80") << QByteArray("\xe2\x82\xac \xc5\x93") << QByteArray("\x80 \x9c");
        QTest::newRow("fuera de Windows-1252") << QByteArray("\xc5\x81odz") << QByteArray("?odz");
        QTest::newRow("BOM y secuencia rota") << QByteArray("\xef\xbb\xbf\xc3(") << QByteArray("?(");
    }
    void textoAWin1252() {
        QFETCH(QByteArray, entrada);
        QTEST(QByteArray::fromStdString(TextoAWin1252(entrada.constData(), std::size_t(entrada.size()))), "salida");
    }

    void coincidencia_data() {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<double>("valor");
        QTest::newRow("iguales salvo mayúsculas") << "GARCIA" << "Garcia" << 1.0;
        QTest::newRow("el blanco no cuenta") << "GARCIA" << TconfigF::CogerCar("Garcia Lopez") << 6.0 / 11;
        QTest::newRow("vocales acentuadas") << "PÉREZ" << "pérez" << 1.0;
        QTest::newRow("mejor desplazamiento") << "ABCD" << "bc" << 0.5;
        QTest::newRow("dos vacías") << "" << "" << 1.0;
        QTest::newRow("una vacía") << "" << "A" << 0.0;
        QTest::newRow("nada en común") << "XYZ" << "ab" << 0.0;
    }
    void coincidencia() {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(double, valor);
        QCOMPARE(TconfigF::Coincidencia(a, b), valor);
        QCOMPARE(TconfigF::Coincidencia(b, a), valor);
    }

    void cogerCarYNum() {
        QCOMPARE(TconfigF::CogerCar("Muñoz-Ruíz 2º"), QString("MuozRuíz"));
        QCOMPARE(Q(CogerNum(W("X-12 3ª"))), QString("123"));
        QCOMPARE(CompCad(1, "BC", 2, "ABCD", 4), 0.5);
        QCOMPARE(CompCad(0, "", 0, "", 0), 1.0);
    }

    // One record matched against Clase(): its states, read flags and texts before
    // and after.
    void corDniNom_data() {
        QTest::addColumn<QString>("estados");  // estadoDni, estadoNombre, dni leído, nombre leído
        QTest::addColumn<QString>("ap");
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("dni");
        QTest::addColumn<QString>("estadosFin");
        QTest::addColumn<QString>("apFin");
        QTest::addColumn<QString>("nomFin");
        QTest::addColumn<QString>("dniFin");
        QTest::newRow("1: exacto") << "1111" << "GARCIA LOPEZ" << "ANA" << "11111111"
                                   << "1111" << "García López" << "Ana" << "11111111A";
        QTest::newRow("1: nombre ? en la lista") << "1111" << "RUIZ" << "PEPE" << "55"
                                                 << "1211" << "Ruiz" << "?_PEPE" << "55";
        QTest::newRow("1: lejos de todos") << "1111" << "XXXX" << "QQ" << "9"
                                           << "2211" << "García López" << "Ana" << "11111111A";
        QTest::newRow("2: empate, gana el primero") << "1101" << "PEREZ GOMEZ" << "LUIS" << ""
                                                    << "1111" << "Pérez Gómez" << "Luis" << "22222222";
        QTest::newRow("3: rellena el nombre") << "1110" << "" << "" << "11111111"
                                              << "1111" << "García López" << "Ana" << "11111111A";
        QTest::newRow("3: nombre ? tras apellidos") << "1110" << "" << "" << "55"
                                                    << "1211" << "Ruiz" << "?_" << "55";
        QTest::newRow("4: justo la mitad") << "1010" << "X" << "Y" << "2222"
                                           << "1010" << "X" << "Y" << "22222222";
        QTest::newRow("4: por debajo de la mitad") << "1010" << "X" << "Y" << "222"
                                                   << "2010" << "X" << "Y" << "22222222";
        QTest::newRow("5: solo nombre") << "0101" << "PERES GOMES" << "LUIS" << "7"
                                        << "0101" << "Pérez Gómez" << "Luis" << "7";
        QTest::newRow("nada leído") << "1100" << "A" << "B" << "1" << "1100" << "A" << "B" << "1";
        QTest::newRow("ningún bloque esperado") << "0011" << "A" << "B" << "1" << "0011" << "A" << "B" << "1";
    }
    void corDniNom() {
        QFETCH(QString, estados);
        TRegistro r{};
        r.estadoDni = static_cast<unsigned char>(estados[0].digitValue());
        r.estadoNombre = static_cast<unsigned char>(estados[1].digitValue());
        r.lectura.dni.leido = static_cast<unsigned char>(estados[2].digitValue());
        r.lectura.nombre.leido = static_cast<unsigned char>(estados[3].digitValue());
        QFETCH(QString, ap);
        QFETCH(QString, nom);
        QFETCH(QString, dni);
        Poner(r.lectura.nombre.apellidos, ap);
        Poner(r.lectura.nombre.nombre, nom);
        Poner(r.lectura.dni.digitos, dni);
        CorDniNom(Clase(), &r);
        QTEST(QString("%1%2%3%4").arg(r.estadoDni).arg(r.estadoNombre).arg(r.lectura.dni.leido).arg(r.lectura.nombre.leido),
              "estadosFin");
        QTEST(Q(r.lectura.nombre.apellidos), "apFin");
        QTEST(Q(r.lectura.nombre.nombre), "nomFin");
        QTEST(Q(r.lectura.dni.digitos), "dniFin");
    }

    // Entries longer than the record's fields are cut, the terminator kept.
    void textosLargos() {
        TBaseAlumnos b;
        b.lista = {"0"};
        b.lisAp = {std::string(60, 'A')};
        b.lisNom = {"?"};
        b.lisDni = {std::string(20, '7')};
        TRegistro r{};
        r.estadoDni = r.estadoNombre = r.lectura.dni.leido = r.lectura.nombre.leido = 1;
        std::memset(r.lectura.nombre.nombre, 'N', 39);
        std::strcpy(r.lectura.dni.digitos, "7");
        CorDniNom(b, &r);
        QCOMPARE(QByteArray(r.lectura.nombre.apellidos), QByteArray(39, 'A'));
        QCOMPARE(QByteArray(r.lectura.nombre.nombre), "?_" + QByteArray(37, 'N'));
        QCOMPARE(QByteArray(r.lectura.dni.digitos), QByteArray(15, '7'));
        QCOMPARE(r.estadoNombre, 2);
    }

    // An empty list leaves the record as it was.
    void listaVacia() {
        TRegistro r{};
        r.estadoDni = r.lectura.dni.leido = 1;
        std::strcpy(r.lectura.dni.digitos, "12");
        CorDniNom(TBaseAlumnos{}, &r);
        QCOMPARE(r.estadoDni, 1);
        QCOMPARE(QByteArray(r.lectura.dni.digitos), "12");
    }
};

QTEST_MAIN(PruebaAlumnos)
#include "alumnos_test.moc"
