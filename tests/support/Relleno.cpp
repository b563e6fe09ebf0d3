/*
 * Fills a composed sheet as a student would: it inks answer halves and cancelled boxes and draws
 * DNI digits and name letters. It also builds a sample filling whose marks and cancellations
 * depend only on the question number. HojaDeAlumno composes the template under a header, then
 * RellenarComoAlumno draws marks, then cancellations, then the DNI and the name as the design's
 * flags ask. TextoRejilla turns a grid back into space-separated tokens of answer letters.
 */
#include "Relleno.h"

#include <QPainter>

#include "GeometriaHoja.h"

namespace {

void Tinta(QImage& hoja, const QRect& zona) {
    QPainter p(&hoja);
    p.fillRect(zona, Qt::black);
}

}  // namespace

void MarcarRespuesta(QImage& hoja, const TDisenoPlantilla& diseno, int pregunta, int respuesta, Mitad mitad) {
    const QRect c = CasillaRespuesta(diseno, pregunta, respuesta);
    // The box inside is 19 wide with the centre line at its column 9.
    const int x0 = mitad == Mitad::Izquierda ? c.left() + 1 : c.left() + 10;
    Tinta(hoja, QRect(x0, c.top() + 1, 7, c.height() - 2));
}

void AnularRespuesta(QImage& hoja, const TDisenoPlantilla& diseno, int pregunta, int respuesta) {
    // Inks the whole inside less a one-unit border, across the centre line, unlike a half mark.
    Tinta(hoja, CasillaRespuesta(diseno, pregunta, respuesta).adjusted(1, 1, -1, -1));
}

void RellenarRejilla(QImage& hoja, const TDisenoPlantilla& diseno, const TRejillaTest& marcas) {
    for (int r = 0; r < diseno.respuestas; ++r)
        for (int q = 0; q < diseno.preguntas; ++q)
            if (marcas.marcas[r * MAX_PREGUNTAS + q] == 1)
                MarcarRespuesta(hoja, diseno, q, r, q % 2 == 0 ? Mitad::Izquierda : Mitad::Derecha);
}

void EscribirDni(QImage& hoja, const TDisenoPlantilla& diseno, const char* digitos) {
    QPainter p(&hoja);
    const QPoint origen = CalcularDisposicion(diseno).dni;
    for (int d = 0; d < CASILLAS_DNI && digitos[d] != '\0'; ++d)
        if (digitos[d] >= '0' && digitos[d] <= '9') TrazarDigitoDni(p, origen, d, digitos[d] - '0');
}

void EscribirNombre(QImage& hoja, const TDisenoPlantilla& diseno, int linea, const QString& texto) {
    QPainter p(&hoja);
    QFont fuente(QStringLiteral("DejaVu Sans"));
    fuente.setPixelSize(18);
    fuente.setBold(true);
    // A fixed pixel size with no antialiasing makes the glyphs pure black pixels of a repeatable
    // size.
    fuente.setStyleStrategy(QFont::NoAntialias);
    p.setFont(fuente);
    p.setPen(Qt::black);
    for (int k = 0; k < CASILLAS_NOMBRE && k < texto.size(); ++k)
        if (!texto[k].isSpace()) p.drawText(CasillaNombre(diseno, linea, k), Qt::AlignCenter, QString(texto[k]));
}

namespace {

TRejillaTest RejillaVacia(const TDisenoPlantilla& diseno) {
    TRejillaTest rejilla{};
    rejilla.nPreg = diseno.preguntas;
    rejilla.nResp = diseno.respuestas;
    return rejilla;
}

}  // namespace

TRellenoHoja RellenoDeEjemplo(const TDisenoPlantilla& d) {
    TRellenoHoja r{RejillaVacia(d), RejillaVacia(d)};
    for (int q = 0; q < d.preguntas; ++q) {
        // Each question marks answer 7q mod respuestas. Every third question also marks the next
        // answer, and every fifth cancels the answer two after the first. E.g. with 4 answers, q
        // 15 marks 1 and 2 and cancels 3. The respuestas guards keep these from wrapping onto the
        // first answer.
        const int primera = (q * 7) % d.respuestas;
        r.marcas.marcas[primera * MAX_PREGUNTAS + q] = 1;
        if (q % 3 == 0 && d.respuestas > 1) r.marcas.marcas[((primera + 1) % d.respuestas) * MAX_PREGUNTAS + q] = 1;
        if (q % 5 == 0 && d.respuestas > 2)
            r.anuladas.marcas[((primera + 2) % d.respuestas) * MAX_PREGUNTAS + q] = 1;
    }
    return r;
}

void RellenarComoAlumno(QImage& hoja, const TDisenoPlantilla& d, const TRellenoHoja& relleno) {
    RellenarRejilla(hoja, d, relleno.marcas);
    // Cancellations are drawn after the marks, so they cover any ink already in the same box.
    for (int q = 0; q < d.preguntas; ++q)
        for (int r = 0; r < d.respuestas; ++r)
            if (relleno.anuladas.marcas[r * MAX_PREGUNTAS + q]) AnularRespuesta(hoja, d, q, r);
    if (d.incluirDni) EscribirDni(hoja, d, DNI_ESCRITO);
    if (d.incluirNombre) {
        EscribirNombre(hoja, d, 0, QString::fromLatin1(APELLIDO_ESCRITO));
        EscribirNombre(hoja, d, 2, QString::fromLatin1(NOMBRE_ESCRITO));
    }
}

QImage HojaDeAlumno(const TDisenoPlantilla& d, const TRellenoHoja& relleno) {
    TCabecera cabecera = CabeceraInicial();
    cabecera.texto1.texto = QStringLiteral("Examen final");
    QImage hoja = MontarPlantilla(DibujarCabecera(cabecera), d);
    RellenarComoAlumno(hoja, d, relleno);
    return hoja;
}

std::string TextoRejilla(const TRejillaTest& rejilla) {
    std::string texto;
    for (int q = 0; q < rejilla.nPreg; ++q) {
        if (q > 0) texto += ' ';
        for (int r = 0; r < rejilla.nResp; ++r)
            if (rejilla.marcas[r * MAX_PREGUNTAS + q]) texto += static_cast<char>('a' + r);
    }
    return texto;
}
