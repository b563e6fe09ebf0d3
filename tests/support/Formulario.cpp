#include "Formulario.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QSet>
#include <QWidget>
#include <QXmlStreamReader>

#include <tuple>

namespace {

// Where the form places a control: its parent and the top of its geometry.
struct Lugar {
    QString padre;
    int y;
    bool operator<(const Lugar& o) const { return std::tie(padre, y) < std::tie(o.padre, o.y); }
};

struct Forma {
    QString raiz;                    // the top widget's name
    QMap<QString, Lugar> controles;  // by name, those with a stored geometry
};

// The <y> of the <rect> of the geometry property just opened; reads to its end.
int LeerY(QXmlStreamReader& xml) {
    int y = 0;
    while (xml.readNextStartElement()) {
        if (xml.name() != u"rect") {
            xml.skipCurrentElement();
            continue;
        }
        while (xml.readNextStartElement())
            if (xml.name() == u"y") y = xml.readElementText().toInt();
            else xml.skipCurrentElement();
    }
    return y;
}

// Reads the element just opened, which lies inside the widget `nombre` (is
// that widget when `propio`), whose parent is `padre` (empty for the top one).
void Leer(QXmlStreamReader& xml, const QString& padre, const QString& nombre, bool propio, Forma& forma) {
    while (xml.readNextStartElement()) {
        if (xml.name() == u"widget") {
            const QString hijo = xml.attributes().value("name").toString();
            if (forma.raiz.isEmpty()) forma.raiz = hijo;
            Leer(xml, nombre, hijo, true, forma);
        } else if (propio && !padre.isEmpty() && xml.name() == u"property" &&
                   xml.attributes().value("name") == u"geometry") {
            forma.controles[nombre] = {padre, LeerY(xml)};
        } else {
            Leer(xml, padre, nombre, false, forma);
        }
    }
}

Forma LeerForma(const QString& formulario) {
    Forma forma;
    QFile f(formulario);
    if (!f.open(QIODevice::ReadOnly)) return forma;
    QXmlStreamReader xml(&f);
    Leer(xml, {}, {}, false, forma);
    return forma;
}

// The form of the .ui file in one of `carpetas` whose top widget is named
// `ventana`; an empty one when there is none.
Forma FormaDe(const QStringList& carpetas, const QString& ventana) {
    for (const QDir carpeta : carpetas)
        for (const QString& ui : carpeta.entryList({"*.ui"}, QDir::Files))
            if (Forma forma = LeerForma(carpeta.filePath(ui)); forma.raiz == ventana) return forma;
    return {};
}

}  // namespace

QStringList FilasRotas(const QStringList& carpetas, const QWidget* ventana) {
    const Forma forma = FormaDe(carpetas, ventana->objectName());
    if (forma.raiz.isEmpty()) return {ventana->objectName() + " sin formulario"};
    QMap<Lugar, QStringList> filas;
    for (auto it = forma.controles.cbegin(); it != forma.controles.cend(); ++it) filas[it.value()].append(it.key());
    QStringList rotas;
    for (auto it = filas.cbegin(); it != filas.cend(); ++it) {
        if (it.value().size() < 2) continue;
        QStringList donde;
        QSet<int> alturas;
        bool falta = false;
        for (const QString& nombre : it.value()) {
            const QWidget* control = ventana->findChild<QWidget*>(nombre);
            falta = falta || !control;
            if (control) alturas.insert(control->y());
            donde.append(control ? QString("%1 en y = %2").arg(nombre).arg(control->y()) : nombre + " no está");
        }
        if (falta || alturas.size() > 1)
            rotas.append(QString("%1, y = %2 en el formulario: %3").arg(it.key().padre).arg(it.key().y)
                             .arg(donde.join(", ")));
    }
    return rotas;
}
