// The student list: splitting its lines, reading UTF-8 and Windows-1252 files,
// the similarity of texts, matching a record to the closest student, and
// composed sheets read and matched back to their students.
#include <QTemporaryDir>
#include <QTest>

#include <cstring>

#include "CConfig.h"
#include "Escaner.h"
#include "GeometriaHoja.h"
#include "Relleno.h"
#include "reconoce.h"
#include "Texto1252.h"
#include "bytes_prueba.h"
#include "lineas.h"

namespace {

// Converts text to Windows-1252 bytes held in a std::string. Every list entry and record field
// below is compared in that encoding, so expected values with accents must pass through here.
std::string W(const QString& texto) { return AWin1252(texto).toStdString(); }
// Reverses W for display and comparison. The explicit length keeps any byte the view holds, nulls
// included, rather than stopping at the first one.
QString Q(std::string_view bytes) { return DesdeWin1252(QByteArray(bytes.data(), qsizetype(bytes.size()))); }

// Four students; a "?" stands for a cell the list did not hold.
TBaseAlumnos Clase() {
    // The four lists line up by index. Entries 1 and 2 share surnames and name, which gives a tie.
    // Entry 3's name and entry 4's DNI are "?". Entry 0's DNI carries a letter, which a sheet's
    // digits lack.
    TBaseAlumnos b;
    b.lista = {"0", "1", "2", "3", "4"};
    b.lisAp = {W("García López"), W("Pérez Gómez"), W("Pérez Gómez"), "Ruiz", "Sanz"};
    b.lisNom = {"Ana", "Luis", "Luis", "?", "Eva"};
    b.lisDni = {"11111111A", "22222222", "33333333", "55", "?"};
    return b;
}

// A class of 40: every surname, name and DNI its own, in the list's own spelling.
QStringList ClaseDe40() {
    // Surnames cycle with periods 8 and 5, so a surname pair repeats only every 40. Each DNI is
    // 30000000 plus 7919 per place, with a Z appended.
    const QStringList ap1 = {"García", "Muñoz", "Fernández", "López", "Sánchez", "Ibáñez", "Romero", "Navarro"};
    const QStringList ap2 = {"Ortega", "Delgado", "Castro", "Vázquez", "Herrera"};
    const QStringList nombres = {"Ana", "Luis", "Lucía", "Javier", "Carmen", "Pablo", "Elena", "Marta"};
    QStringList lineas;
    // Worked example: i = 13 gives ap1[5] Ibáñez, ap2[3] Vázquez, nombres[39 % 8 = 7] Marta and
    // 30000000 + 102947 = 30102947Z. The sheet tests below write 30102948, one digit off.
    for (int i = 0; i < 40; ++i)
        lineas << QString("%1 %2 ; %3 ; %4Z").arg(ap1[i % 8], ap2[i % 5], nombres[(i * 3) % 8]).arg(30000000 + 7919 * i);
    return lineas;
}

// Copies a text, converted to Windows-1252, into a fixed record field. QVERIFY checks that the
// terminator still fits and, on failure, returns from this helper before strcpy runs. The calling
// test then goes on with the field untouched.
template <std::size_t N>
void Poner(char (&campo)[N], const QString& texto) {
    const std::string b = W(texto);
    QVERIFY(b.size() < N);
    std::strcpy(campo, b.c_str());
}

}  // namespace

// Each test writes its files into carpeta_, which lasts for the whole run. A data-driven test
// reuses one file name and overwrites it row after row.
class PruebaAlumnos : public QObject {
    Q_OBJECT
    QTemporaryDir carpeta_;

private slots:
    // One line split by each rule: (DNI, names) flags, line, surnames, name, DNI;
    // "-" where the rule fills no such list.
    void lineas_data() {
        // hayDni and hayNombre are passed straight to RepartirBase as the two flags saying which
        // cells a line carries.
        QTest::addColumn<bool>("hayDni");
        QTest::addColumn<bool>("hayNombre");
        QTest::addColumn<QString>("linea");
        QTest::addColumn<QString>("ap");
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("dni");
        // Edge blanks are trimmed from every cell, and leading zeros are dropped from the DNI.
        QTest::newRow("tres celdas con blancos") << true << true << "  Pérez Gómez ; Ana María ; 00012345678Z  "
                                                 << "Pérez Gómez" << "Ana María" << "12345678Z";
        // With a DNI expected, the name needs a separator after it to count. Without one, both
        // name and DNI are "?". The next row shows the same line with no DNI expected: there only
        // the name is missing.
        QTest::newRow("sin separador tras el nombre") << true << true << "García;Ana" << "García" << "?" << "?";
        QTest::newRow("solo nombres, sin separador") << false << true << "García;Ana" << "García" << "?" << "-";
        QTest::newRow("solo nombres") << false << true << "García López;Ana;" << "García López" << "Ana" << "-";
        // A line with a single cell gives no surnames under this rule; all three come out "?".
        QTest::newRow("una celda") << true << true << "García" << "?" << "?" << "?";
        // Empty cells are skipped, and a comma also separates cells. The hyphen inside a surname
        // stays.
        QTest::newRow("celdas vacías y sin DNI") << true << true << ";;García-Ruiz , Ana ;;  "
                                                 << "García-Ruiz" << "Ana" << "?";
        QTest::newRow("Ñ y Ü en los bordes") << true << true << "Ñúñez Muñoz;Begoña Güell Ü;12"
                                             << "Ñúñez Muñoz" << "Begoña Güell Ü" << "12";
        // Zeros are dropped after a leading letter too, so A0012 becomes A12.
        QTest::newRow("DNI: letra y ceros") << true << true << "Pérez;Ana;A0012" << "Pérez" << "Ana" << "A12";
        QTest::newRow("DNI hasta el separador") << true << true << "Pérez;Ana;0123;456" << "Pérez" << "Ana" << "123";
        // A DNI made only of zeros counts as absent.
        QTest::newRow("DNI de ceros") << true << true << "Pérez;Ana;000" << "Pérez" << "Ana" << "?";
        // With only the DNI kept, the last cell is taken and its leading zeros are dropped.
        // Surnames and name fill no list, hence "-".
        QTest::newRow("solo DNI: última celda") << true << false << "Pérez;Ana;X-9;00012" << "-" << "-" << "12";
        QTest::newRow("solo DNI: ceros") << true << false << "Pérez;0000" << "-" << "-" << "?";
        QTest::newRow("solo DNI: sin letras ni cifras") << true << false << " ;-; " << "-" << "-" << "?";
        // A single cell is the DNI as a whole, its inner blank included. Only the zeros at its
        // start go.
        QTest::newRow("solo DNI: una celda") << true << false << "0012 34B" << "-" << "-" << "12 34B";
    }
    void lineas() {
        QFETCH(bool, hayDni);
        QFETCH(bool, hayNombre);
        QFETCH(QString, linea);
        TBaseAlumnos b;
        b.lista = {W(linea)};
        RepartirBase(&b, hayDni, hayNombre);
        // An empty list prints as "-", matching the data rows where the rule fills no such list.
        // Otherwise the first entry is decoded back from Windows-1252.
        const auto entrada = [](const std::vector<std::string>& l) { return l.empty() ? QString("-") : Q(l.at(0)); };
        QTEST(entrada(b.lisAp), "ap");
        QTEST(entrada(b.lisNom), "nom");
        QTEST(entrada(b.lisDni), "dni");
    }

    // The same list in three encodings loads into the same Windows-1252 entries.
    void codificaciones_data() {
        QTest::addColumn<QByteArray>("bytes");
        // The empty line between the LF-ended lines still makes an entry, with "?" in all three
        // lists; hence four entries. CRLF and LF endings both split lines.
        const QString texto = "Pérez Gómez;Ana María;00012345678Z\r\nÑúñez;Begoña;7\n\nRuiz;Eva;8\n";
        QTest::newRow("UTF-8") << texto.toUtf8();
        // The UTF-8 byte order mark must not end up in the first surname.
        QTest::newRow("UTF-8 con BOM") << "\xEF\xBB\xBF" + texto.toUtf8();
        QTest::newRow("Windows-1252") << AWin1252(texto);
    }
    void codificaciones() {
        QFETCH(QByteArray, bytes);
        const QString ruta = carpeta_.filePath("clase.csv");
        EscribirBytes(ruta, bytes);
        TconfigF config;
        // Loading returns true when at least one student line was found. The failure cases are in
        // ficherosSinAlumnos.
        QVERIFY(config.LeerBaseDat(ruta, 1, 1));
        QCOMPARE(config.lista.size(), 4u);
        // Whatever the file's encoding, entries are stored in Windows-1252, the same bytes W
        // produces.
        QCOMPARE(config.lisAp, (std::vector<std::string>{W("Pérez Gómez"), W("Ñúñez"), "?", "Ruiz"}));
        QCOMPARE(config.lisNom, (std::vector<std::string>{W("Ana María"), W("Begoña"), "?", "Eva"}));
        QCOMPARE(config.lisDni, (std::vector<std::string>{"12345678Z", "7", "?", "8"}));
    }

    // Files that hold no student: refused, with every list emptied. A list that
    // is no text (a picture picked by mistake) is refused too, whatever lines
    // of it look like text.
    void ficherosSinAlumnos_data() {
        // A null array (the "no existe" row) means no file is written, as opposed to an empty
        // file.
        QTest::addColumn<QByteArray>("bytes");  // null: no file
        QTest::newRow("vacío") << QByteArray("");
        QTest::newRow("no existe") << QByteArray();
        QTest::newRow("líneas en blanco") << QByteArray("\r\n  \r\n");
        QTest::newRow("sólo la marca de orden de bytes") << QByteArray("\xEF\xBB\xBF");
        QTest::newRow("sólo separadores") << QByteArray(";;\r\n , ;\r\n");
        // The explicit length keeps the embedded null bytes, where the plain char-pointer
        // constructor would stop at the first one.
        QTest::newRow("imagen JPEG") << QByteArray("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01"
                                                   "\nPerez;Ana;1\n\x7F\x03", 32);
        // 27 bytes in all: the null between the last DNI and its line end is enough to refuse a
        // list whose lines otherwise read well.
        QTest::newRow("un byte nulo") << QByteArray("Pérez;Ana;1\r\nRuiz;Eva;2\x00\r\n", 27);
    }
    void ficherosSinAlumnos() {
        QFETCH(QByteArray, bytes);
        TconfigF config;
        // Stale entries placed beforehand show that a refused load clears every list, not just
        // leaves them as found.
        config.lista = {"viejo"};
        config.lisDni = {"1"};
        const QString ruta = carpeta_.filePath("sin_alumnos.txt");
        // Clears the file left by an earlier row, so the "no existe" row really finds no file.
        QFile::remove(ruta);
        if (!bytes.isNull()) EscribirBytes(ruta, bytes);
        QVERIFY(!config.LeerBaseDat(ruta, 1, 1));
        QVERIFY(config.lista.empty() && config.lisAp.empty() && config.lisNom.empty() && config.lisDni.empty());
    }

    // Control characters in a line are blanks: they never reach a record's identity.
    void caracteresDeControl() {
        const QString ruta = carpeta_.filePath("control.csv");
        // The literals are split after \x1B and \x03 because a hex escape would otherwise swallow
        // the following A or 3. Inner control characters become blanks; those at a cell's edges
        // are trimmed like blanks.
        EscribirBytes(ruta, QByteArray("P\x01REZ\tG\x7FOMEZ;\x1B" "ANA\x02;12\x03" "345\r\n"));
        TconfigF config;
        QVERIFY(config.LeerBaseDat(ruta, 1, 1));
        QCOMPARE(config.lisAp, (std::vector<std::string>{"P REZ G OMEZ"}));
        QCOMPARE(config.lisNom, (std::vector<std::string>{"ANA"}));
        QCOMPARE(config.lisDni, (std::vector<std::string>{"12 345"}));
    }

    void textoAWin1252_data() {
        QTest::addColumn<QByteArray>("entrada");
        QTest::addColumn<QByteArray>("salida");
        QTest::newRow("ASCII") << QByteArray("Ana;1") << QByteArray("Ana;1");
        // Bytes that are valid Windows-1252 but not valid UTF-8 pass through unchanged. The
        // literal is split so that the e is not read as a further hex digit.
        QTest::newRow("Windows-1252 no es UTF-8") << QByteArray("N\xfa\xf1""ez") << QByteArray("N\xfa\xf1""ez");
        // UTF-8 characters whose Windows-1252 codes lie in the 0x80 to 0x9F block map to single
        // bytes: € to 0x80 and œ to 0x9C.
        QTest::newRow("UTF-8 del bloque 0x80") << QByteArray("\xe2\x82\xac \xc5\x93") << QByteArray("\x80 \x9c");
        // A character Windows-1252 cannot hold becomes a single "?".
        QTest::newRow("fuera de Windows-1252") << QByteArray("\xc5\x81odz") << QByteArray("?odz");
        // The BOM is dropped, and a broken two-byte sequence leaves one "?" before the following
        // byte.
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
        // CogerCar removes the blank, so the longer side has 11 letters. GARCIA matches 6 of them,
        // giving 6/11.
        QTest::newRow("el blanco no cuenta") << "GARCIA" << Q(CogerCar("Garcia Lopez")) << 6.0 / 11;
        QTest::newRow("vocales acentuadas") << "PÉREZ" << "pérez" << 1.0;
        QTest::newRow("ñ, ÿ, œ") << "ÑŸŒ" << "ñÿœ" << 1.0;
        // The shorter text is slid along the longer; the best shift matches 2 of ABCD's 4 letters,
        // giving 0.5.
        QTest::newRow("mejor desplazamiento") << "ABCD" << "bc" << 0.5;
        // Two empty texts count as equal, but one empty against any letter scores 0.
        QTest::newRow("dos vacías") << "" << "" << 1.0;
        QTest::newRow("una vacía") << "" << "A" << 0.0;
        QTest::newRow("nada en común") << "XYZ" << "ab" << 0.0;
    }
    void coincidencia() {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(double, valor);
        // Both argument orders are checked, so the measure must be symmetric.
        QCOMPARE(Coincidencia(W(a), W(b)), valor);
        QCOMPARE(Coincidencia(W(b), W(a)), valor);
    }

    void cogerCarYNum() {
        // The result keeps í but drops ñ, the hyphen, the digit and º. This is the byte-level
        // behaviour the test pins.
        QCOMPARE(Q(CogerCar(W("Muñoz-Ruíz 2º"))), QString("MuozRuíz"));
        QCOMPARE(Q(CogerNum(W("X-12 3ª"))), QString("123"));
        // Same value as the "mejor desplazamiento" row of coincidencia: BC matched at its best
        // place in ABCD.
        QCOMPARE(CompCad(1, "BC", 2, "ABCD", 4), 0.5);
        QCOMPARE(CompCad(0, "", 0, "", 0), 1.0);
    }

    // One record matched against Clase(): its states, read flags and texts before
    // and after.
    void corDniNom_data() {
        // Each state string packs four digits: estadoDni, estadoNombre, DNI read and name read. A
        // state of 2 marks a group as doubtful after matching.
        QTest::addColumn<QString>("estados");  // estadoDni, estadoNombre, dni leído, nombre leído
        QTest::addColumn<QString>("ap");
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("dni");
        QTest::addColumn<QString>("estadosFin");
        QTest::addColumn<QString>("apFin");
        QTest::addColumn<QString>("nomFin");
        QTest::addColumn<QString>("dniFin");
        // The DNI read lacks the letter. A match replaces each field with the list's spelling, so
        // 11111111 becomes 11111111A and the names take their accents.
        QTest::newRow("1: exacto") << "1111" << "GARCIA LOPEZ" << "ANA" << "11111111"
                                   << "1111" << "García López" << "Ana" << "11111111A";
        // The listed name is "?", so the name read is kept behind "?_" and marked doubtful, while
        // the surnames and DNI are taken from the list.
        QTest::newRow("1: nombre ? en la lista") << "1111" << "RUIZ" << "PEPE" << "55"
                                                 << "1211" << "Ruiz" << "?_PEPE" << "55";
        // The DNI was not read; entries 1 and 2 score the same, and the first one wins. Its DNI is
        // filled in and the DNI read flag becomes 1.
        QTest::newRow("2: empate, gana el primero") << "1101" << "PEREZ GOMEZ" << "LUIS" << ""
                                                    << "1111" << "Pérez Gómez" << "Luis" << "22222222";
        QTest::newRow("3: rellena el nombre") << "1110" << "" << "" << "11111111"
                                              << "1111" << "García López" << "Ana" << "11111111A";
        QTest::newRow("3: nombre ? tras apellidos") << "1110" << "" << "" << "55"
                                                    << "1211" << "Ruiz" << "?_" << "55";
        // With no DNI block, only names are compared. PERES GOMES still finds Pérez Gómez, and the
        // DNI "7" is left alone.
        QTest::newRow("5: solo nombre") << "0101" << "PERES GOMES" << "LUIS" << "7"
                                        << "0101" << "Pérez Gómez" << "Luis" << "7";
        // At half the maximum the best student (Ruiz, ?, 55) is taken; below it
        // the sheet's writer is not in the list: nothing is copied, what was read
        // stays behind "?_" and the compared groups are doubtful. So too when a
        // part differs more than a misreading would: two letters of a three-letter
        // name, half the digits of a DNI.
        QTest::newRow("1: otro nombre de pila") << "1111" << "SANZ" << "EVXX" << "9"  // 1 + 2/4 + 0
                                                << "2211" << "?_SANZ" << "?_EVXX" << "9";
        QTest::newRow("1: por debajo de la mitad") << "1111" << "SANZ" << "EVXXX" << "9"  // 1 + 2/5 + 0
                                                   << "2211" << "?_SANZ" << "?_EVXXX" << "9";
        QTest::newRow("1: lejos de todos") << "1111" << "XXXX" << "QQ" << "9"
                                           << "2211" << "?_XXXX" << "?_QQ" << "9";
        // Alike in name, but the DNI read differs from the listed 11111111 in half
        // its digits or more: another person's. Fewer: a misread DNI.
        QTest::newRow("1: el nombre de otro, su DNI no") << "1111" << "GARCIA LOPEZ" << "ANA" << "99999999"
                                                         << "2211" << "?_GARCIA LOPEZ" << "?_ANA" << "99999999";
        // Four of eight digits differ, exactly half, and that already rules the student out.
        QTest::newRow("1: la mitad del DNI cambiada") << "1111" << "GARCIA LOPEZ" << "ANA" << "11119999"
                                                      << "2211" << "?_GARCIA LOPEZ" << "?_ANA" << "11119999";
        // Three digits off is fewer than half, so the DNI counts as misread and is replaced by the
        // listed one.
        QTest::newRow("1: tres cifras mal leídas") << "1111" << "GARCIA LOPEZ" << "ANA" << "11199911"
                                                   << "1111" << "García López" << "Ana" << "11111111A";
        QTest::newRow("1: una cifra omitida") << "1111" << "GARCIA LOPEZ" << "ANA" << "1111111"
                                              << "1111" << "García López" << "Ana" << "11111111A";
        // Sanz's listed DNI is "?". The names are taken, but the DNI read stays and is marked
        // doubtful (estadoDni 2).
        QTest::newRow("1: sin DNI en la lista") << "1111" << "SANZ" << "EVA" << "12345678"  // 1 + 1 + 0
                                                << "2111" << "Sanz" << "Eva" << "12345678";
        // Entry 3 has no name, so the maximum is 2 and a surname match alone reaches half. The
        // match fills the DNI 55 and marks only the name.
        QTest::newRow("2: justo la mitad") << "1101" << "RUIZ" << "XX" << ""  // 1 + 0
                                           << "1211" << "Ruiz" << "?_XX" << "55";
        // RUIZX against Ruiz scores 4/5, below half. Nothing is copied, and the empty DNI stays
        // empty and unmarked.
        QTest::newRow("2: por debajo de la mitad") << "1101" << "RUIZX" << "XX" << ""  // 4/5 + 0
                                                   << "1201" << "?_RUIZX" << "?_XX" << "";
        // Matching on the DNI alone needs more than half the digits: 4 of 8 is refused, unlike the
        // name rows that pass at exactly half.
        QTest::newRow("3: la mitad de las cifras") << "1110" << "" << "" << "1111"  // 4/8
                                                   << "2110" << "" << "" << "1111";
        QTest::newRow("3: por debajo de la mitad") << "1110" << "" << "" << "111"  // 3/8
                                                   << "2110" << "" << "" << "111";
        // The same rule holds when the sheet has no name block; the names already in the record
        // are left as they were.
        QTest::newRow("4: la mitad de las cifras") << "1010" << "X" << "Y" << "2222"  // 4/8
                                                   << "2010" << "X" << "Y" << "2222";
        QTest::newRow("4: por debajo de la mitad") << "1010" << "X" << "Y" << "222"  // 3/8
                                                   << "2010" << "X" << "Y" << "222";
        // Same as the group 2 rows but without a DNI block: the match copies only the names.
        QTest::newRow("5: justo la mitad") << "0101" << "RUIZ" << "XX" << "7"  // 1 + 0
                                           << "0201" << "Ruiz" << "?_XX" << "7";
        QTest::newRow("5: por debajo de la mitad") << "0101" << "RUIZX" << "XX" << "7"  // 4/5 + 0
                                                   << "0201" << "?_RUIZX" << "?_XX" << "7";
        // Both blocks expected but neither read: the record is untouched.
        QTest::newRow("nada leído") << "1100" << "A" << "B" << "1" << "1100" << "A" << "B" << "1";
        QTest::newRow("ningún bloque esperado") << "0011" << "A" << "B" << "1" << "0011" << "A" << "B" << "1";
    }
    void corDniNom() {
        QFETCH(QString, estados);
        TRegistro r{};
        // digitValue turns each character of the state string into its number.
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
        // The four states are packed back into the same order as the data column for a single
        // comparison.
        QTEST(QString("%1%2%3%4").arg(r.estadoDni).arg(r.estadoNombre).arg(r.lectura.dni.leido).arg(r.lectura.nombre.leido),
              "estadosFin");
        QTEST(Q(r.lectura.nombre.apellidos), "apFin");
        QTEST(Q(r.lectura.nombre.nombre), "nomFin");
        QTEST(Q(r.lectura.dni.digitos), "dniFin");
    }

    // Sheets against a class whose look-alikes are other people: a writer
    // missing from the list never takes the identity of a listed student who
    // shares only his given name, his first surname and name, his surnames (a
    // sibling) or half his DNI, whatever the sheet carries (the DNI read or left
    // empty, no DNI block, no name block); a listed writer read with a letter or
    // two wrong, or one DNI digit misread or left out, still finds himself.
    // "alumno" is the listed student matched, -1 for none.
    void parecidos_data() {
        QTest::addColumn<QString>("bloques");  // "dni y nombre", "nombre", "dni"
        QTest::addColumn<QString>("ap");
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("dni");      // "" left empty (not read)
        QTest::addColumn<int>("alumno");
        const QString ambos = "dni y nombre", nombre = "nombre", dni = "dni";
        // Each is someone outside the class who resembles a listed student. IÑIGO shares Blanco
        // Serrano's given name, GARRIDO LOZANO DAVID shares Garrido Ortega's first surname and
        // name, and ROALES MARTIN LUCAS shares Roales Martín's surnames.
        const struct {
            const char* caso;
            QString ap, nom;
        } otros[] = {
            {"el nombre de pila", "ROALES ECHEVARRIA", "IÑIGO"},
            {"primer apellido y nombre", "GARRIDO LOZANO", "DAVID"},
            {"un hermano", "ROALES MARTIN", "LUCAS"},
        };
        // Each look-alike is tried three ways: with a DNI absent from the class, with the DNI left
        // blank, and on a sheet without a DNI block. All three must match no one.
        for (const auto& o : otros) {
            QTest::addRow("%s, con su DNI", o.caso) << ambos << o.ap << o.nom << "41605898" << -1;
            QTest::addRow("%s, DNI en blanco", o.caso) << ambos << o.ap << o.nom << "" << -1;
            QTest::addRow("%s, sin bloque DNI", o.caso) << nombre << o.ap << o.nom << "" << -1;
        }
        // A DNI read exactly as listed vouches for surnames and a name read worse;
        // one digit off, or a short number (a place in the class), does not.
        QTest::newRow("solo el primer apellido, su DNI") << ambos << "GARRIDO " << "DAVID" << "29384756" << 1;
        // The listed DNI, read exactly, outweighs a badly read name and takes entry 1.
        QTest::newRow("nombre muy mal leído, su DNI") << ambos << "GAPRIBO OKTFGA" << "DAUIO" << "29384756" << 1;
        QTest::newRow("solo el primer apellido, una cifra mal") << ambos << "GARRIDO " << "DAVID" << "29384750" << -1;
        QTest::newRow("solo el primer apellido, DNI en blanco") << ambos << "GARRIDO " << "DAVID" << "" << -1;
        // 12 is the DNI of the last entry, which shares these surnames but not the name; a number
        // that short does not vouch for the match.
        QTest::newRow("otro nombre, el número de clase de otro") << ambos << "ROALES MARTIN" << "LUCAS" << "12" << -1;
        // 72271234 shares its first half with Navarro's 72277487, and half is not enough.
        QTest::newRow("la mitad del DNI, sin bloque nombre") << dni << "" << "" << "72271234" << -1;
        QTest::newRow("la mitad del DNI, nombre en blanco") << ambos << "" << "" << "72271234" << -1;
        QTest::newRow("una letra de un apellido, con DNI") << ambos << "GARRIDO ORTEGS" << "DAVID" << "29384756" << 1;
        QTest::newRow("dos letras de los apellidos, DNI en blanco") << ambos << "GARRIDA ORTEGS" << "DAVID" << "" << 1;
        // SERANO lacks one R and INIGO has N for Ñ, yet with no DNI block the names alone still
        // find entry 0.
        QTest::newRow("letras de apellido y nombre, sin bloque DNI") << nombre << "BLANCO SERANO" << "INIGO" << "" << 0;
        QTest::newRow("una letra del nombre, sin bloque DNI") << nombre << "FERNANDEZ CASTRO" << "JUAN JOSF" << "" << 4;
        QTest::newRow("dos letras trocadas, sin bloque DNI") << nombre << "NAVARRO GLI" << "MARTA" << "" << 3;
        QTest::newRow("una cifra mal leída, sin bloque nombre") << dni << "" << "" << "29384750" << 1;
        QTest::newRow("una cifra omitida, sin bloque nombre") << dni << "" << "" << "2938756" << 1;
        QTest::newRow("una cifra omitida, nombre en blanco") << ambos << "" << "" << "2938756" << 1;
        QTest::newRow("una cifra mal leída, con nombre") << ambos << "GARRIDO ORTEGA" << "DAVID" << "29384750" << 1;
    }
    void parecidos() {
        QFETCH(QString, bloques);
        QFETCH(QString, ap);
        QFETCH(QString, nom);
        QFETCH(QString, dni);
        QFETCH(int, alumno);
        const bool hayDni = bloques.contains("dni"), hayNombre = bloques.contains("nombre");
        TBaseAlumnos b;
        // Six entries, indexed from 0. The last one repeats the surnames and name of the third
        // with the short DNI 12.
        for (const char* linea : {"Blanco Serrano;Iñigo;11223344A", "Garrido Ortega;David;29384756M",
                                  "Roales Martín;Lucía;55667788", "Navarro Gil;Marta;72277487",
                                  "Fernández Castro;Juan José;30190056", "Roales Martín;Lucía;12"})
            b.lista.push_back(W(linea));
        // The list is split with the same flags as the sheet's blocks, so lists for absent blocks
        // stay empty.
        RepartirBase(&b, hayDni, hayNombre);
        TRegistro r{};
        // A state of 1 for each expected block; a block counts as read only when its text is not
        // empty.
        r.estadoDni = hayDni;
        r.estadoNombre = hayNombre;
        r.lectura.dni.leido = !dni.isEmpty();
        r.lectura.nombre.leido = !ap.isEmpty();
        Poner(r.lectura.nombre.apellidos, ap);
        Poner(r.lectura.nombre.nombre, nom);
        Poner(r.lectura.dni.digitos, dni);
        CorDniNom(b, &r);
        // The index is used only when a student is expected, so -1 is never used as an index.
        const auto i = std::size_t(alumno);
        if (alumno >= 0) {
            // On a match, no group may end up marked doubtful.
            QCOMPARE(r.estadoDni + r.estadoNombre, int(hayDni) + int(hayNombre));  // nothing doubtful
            if (hayNombre) QCOMPARE(Q(r.lectura.nombre.apellidos) + ";" + Q(r.lectura.nombre.nombre),
                                    Q(b.lisAp[i]) + ";" + Q(b.lisNom[i]));
            if (hayDni) QCOMPARE(Q(r.lectura.dni.digitos), Q(b.lisDni[i]));
            return;
        }
        // What was read stays, marked; what was left empty stays empty.
        QCOMPARE(r.estadoDni, hayDni && !dni.isEmpty() ? 2 : int(hayDni));
        QCOMPARE(r.estadoNombre, hayNombre && !ap.isEmpty() ? 2 : int(hayNombre));
        QCOMPARE(Q(r.lectura.dni.digitos), dni);
        const QString marca = ap.isEmpty() ? "" : "?_";
        QCOMPARE(Q(r.lectura.nombre.apellidos) + ";" + Q(r.lectura.nombre.nombre), marca + ap + ";" + marca + nom);
        // Matching must not change which groups count as read.
        QCOMPARE(int(r.lectura.dni.leido) + int(r.lectura.nombre.leido), int(!dni.isEmpty()) + int(!ap.isEmpty()));
    }

    // Names as a sheet carries them, and how many letters two of them differ in.
    void letrasDeHoja() {
        // Letters are uppercased and stripped of accents, except Ñ. Hyphens, commas, blanks, ª and
        // digits are dropped.
        QCOMPARE(Q(LetrasDeHoja(W("Núñez-Güell, Ángela Mª 2"))), QString("NUÑEZGUELLANGELAM"));
        // The list's spelling is normalised like the sheet's before letters are counted.
        QCOMPARE(LetrasDistintas(W("Pérez Gómez"), "PEREZGOMEZ"), std::size_t(0));
        QCOMPARE(LetrasDistintas("PABLO", "PALBO"), std::size_t(1));  // two neighbours swapped
        // A missing letter counts as one difference.
        QCOMPARE(LetrasDistintas("HERRERA", "HERERA"), std::size_t(1));
        // Ñ and N count as different letters.
        QCOMPARE(LetrasDistintas(W("IÑIGO"), "INIGO"), std::size_t(1));
        // The tolerance grows with length: one letter for a 3-letter text, two for a 13-letter
        // one.
        QCOMPARE(LetrasToleradas(3), std::size_t(1));
        QCOMPARE(LetrasToleradas(13), std::size_t(2));
    }

    // Entries longer than the record's fields are cut, the terminator kept.
    void textosLargos() {
        TBaseAlumnos b;
        b.lista = {"0"};
        // The 40-letter surname is longer than the record's field, and the 20-digit DNI longer
        // than the digits written.
        b.lisAp = {std::string(40, 'A')};
        b.lisNom = {"?"};
        b.lisDni = {std::string(20, '7')};
        TRegistro r{};
        r.estadoDni = r.estadoNombre = r.lectura.dni.leido = r.lectura.nombre.leido = 1;
        std::memset(r.lectura.nombre.apellidos, 'A', 39);  // a good match: 39/40 + 0 + 15/20
        std::memset(r.lectura.nombre.nombre, 'N', 39);
        std::memset(r.lectura.dni.digitos, '7', 15);
        CorDniNom(b, &r);
        QCOMPARE(QByteArray(r.lectura.nombre.apellidos), QByteArray(39, 'A'));
        // The listed name "?" prefixes "?_" to the 39 N read. Keeping the terminator leaves room
        // for only 37 of them.
        QCOMPARE(QByteArray(r.lectura.nombre.nombre), "?_" + QByteArray(37, 'N'));
        QCOMPARE(QByteArray(r.lectura.dni.digitos), QByteArray(15, '7'));
        QCOMPARE(r.estadoNombre, 2);
    }

    // Sheets written with a few slips (a dropped accent or tilde, a letter or a
    // digit wrong, a digit left out), scanned and read, find their students.
    void identidadDeHojas_data() {
        // alumno is the place in ClaseDe40. The other columns are what the sheet is written with,
        // each with the slip named by its row.
        QTest::addColumn<int>("alumno");
        QTest::addColumn<QString>("apellido1");
        QTest::addColumn<QString>("apellido2");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("dni");
        QTest::newRow("tildes perdidas") << 1 << "MUNOZ" << "DELGADO" << "JAVIER" << "30007919";
        QTest::newRow("una letra y una cifra") << 13 << "IBANES" << "VAZQUEZ" << "MARTA" << "30102948";
        QTest::newRow("cifra omitida") << 26 << "FERNANDEZ" << "DELGADO" << "ELENA" << "3025894";
        QTest::newRow("letras cambiadas") << 39 << "NAVARRO" << "HERERRA" << "PALBO" << "30308841";
    }
    void identidadDeHojas() {
        QFETCH(int, alumno);
        QFETCH(QString, apellido1);
        QFETCH(QString, apellido2);
        QFETCH(QString, nombre);
        QFETCH(QString, dni);
        const QString lista = carpeta_.filePath("clase40.csv");
        // The list is written as UTF-8 with LF line ends and then loaded, as a user's file would
        // be.
        EscribirBytes(lista, ClaseDe40().join("\n").toUtf8());
        TconfigF config;
        QVERIFY(config.LeerBaseDat(lista, 1, 1));

        const TDisenoPlantilla d = Diseno(true, true, 20, 4);
        QImage hoja = MontarPlantilla(DibujarCabecera(CabeceraInicial()), d);
        // The DNI goes on the sheet as plain digits; the name texts are written into fields 0, 1
        // and 2 as first surname, second surname and name.
        EscribirDni(hoja, d, dni.toLatin1().constData());
        EscribirNombre(hoja, d, 0, apellido1);
        EscribirNombre(hoja, d, 1, apellido2);
        EscribirNombre(hoja, d, 2, nombre);
        const std::string ruta = carpeta_.filePath("hoja.bmp").toStdString();
        // The composed sheet is passed through Escanear and saved as a BMP, so recognition reads
        // it like a scanned page.
        QVERIFY(GuardarBmpEscaneo(Escanear(hoja, Escaneo(200, 0.5, 10)), ruta, 8));

        TRegistro r{};
        r.lectura = ReconocerImagen(ruta.c_str(), true, true, d.preguntas, d.respuestas, false, ZEL_DATOS "/");
        // Matching only means something when the page was located and both the DNI and the name
        // were read.
        QVERIFY(r.lectura.localizada && r.lectura.dni.leido && r.lectura.nombre.leido);
        r.estadoDni = r.estadoNombre = 1;
        // The member form matches against the config's own loaded lists.
        config.CorDniNom(&r);
        const TBaseAlumnos& b = config;
        // Every field must come out byte for byte as listed, accents and DNI letter included, with
        // neither group marked doubtful.
        QCOMPARE(QByteArray(r.lectura.dni.digitos), QByteArray::fromStdString(b.lisDni[alumno]));
        QCOMPARE(QByteArray(r.lectura.nombre.apellidos), QByteArray::fromStdString(b.lisAp[alumno]));
        QCOMPARE(QByteArray(r.lectura.nombre.nombre), QByteArray::fromStdString(b.lisNom[alumno]));
        QCOMPARE(r.estadoDni, 1);
        QCOMPARE(r.estadoNombre, 1);
    }

    // An empty list leaves the record as it was.
    void listaVacia() {
        TRegistro r{};
        r.estadoDni = r.lectura.dni.leido = 1;
        std::strcpy(r.lectura.dni.digitos, "12");
        // An empty base has no student to compare, so neither the state nor the digits may change.
        CorDniNom(TBaseAlumnos{}, &r);
        QCOMPARE(r.estadoDni, 1);
        QCOMPARE(QByteArray(r.lectura.dni.digitos), "12");
    }
};

// QTEST_MAIN builds the application and runs every private slot in order. The moc include is
// needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(PruebaAlumnos)
#include "alumnos_test.moc"
