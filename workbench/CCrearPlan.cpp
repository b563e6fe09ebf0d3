/*
 * Builds the template designer window. The constructor wires the two header text editors, the two
 * logo panels with their pop-up menus, the alignment button group and the two file dialogs. The
 * panel's geometry comes from RepartirCabecera for the chosen layout and the division-line
 * setting, which DisponerCabecera uses for the texts and logos and VerOcultarLin uses for the
 * lines. textoActual_ is the shared state: a click, the focus or a context menu on a header text
 * makes that text current, and the alignment, font and colour buttons act on it. CreaClick reads
 * the test size, asks for a file name, composes the sheet from CabeceraActual and the chosen
 * blocks, saves it as JPEG or BMP and shows it in the image window. Most actions return at once
 * while a modal window the dialog opened is showing.
 */
#include "CCrearPlan.h"

#include <QButtonGroup>
#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QPainter>
#include <QShowEvent>
#include <QTextEdit>
#include <algorithm>
#include <cmath>
#include <vector>

#include "CAyuda.h"
#include "CImagen.h"
#include "CMsj1Lin.h"
#include "Dialogos.h"
#include "FicheroQt.h"
#include "Numeros.h"
#include "Ventana.h"
#include "ficheros.h"
#include "jpeg.h"
#include "lgbmp.h"
#include "libfun.h"
#include "segmenta.h"
#include "tipos.h"

TcreaPlanF* creaPlanF = nullptr;

namespace {

// CreaClick compares the save dialog's selected filter with FILTRO_BMP and treats any other filter
// as JPEG, so these strings must be the very ones given to the dialogs.
const QString FILTRO_JPEG = QStringLiteral("JPEG (*.jpg *.jpeg)");
const QString FILTRO_BMP = QStringLiteral("Bitmaps (*.bmp)");

// Sets one palette role and turns on auto-fill, because a plain widget such as the panel or a
// division-line frame does not paint its Window colour without setAutoFillBackground.
void PonerFondo(QWidget* w, QPalette::ColorRole papel, const QColor& color) {
    QPalette p = w->palette();
    p.setColor(papel, color);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

Qt::Alignment AlineacionDe(const QTextEdit* texto) {
    // Only the horizontal bits are kept, so the result can be compared with the alignment buttons'
    // ids, which HacerActual looks up.
    return texto->document()->defaultTextOption().alignment() & Qt::AlignHorizontal_Mask;
}

// The whole text takes the alignment, also the lines typed later.
void PonerAlineacion(QTextEdit* texto, Qt::Alignment alineacion) {
    QTextOption opcion = texto->document()->defaultTextOption();
    opcion.setAlignment(alineacion);
    texto->document()->setDefaultTextOption(opcion);
}

// Lines never wrap, and align within the text's own box (the box's width is
// the document's, whatever the lines' length).
void PrepararTexto(QTextEdit* texto, const TTextoCabecera& inicial) {
    // The no-wrap setting goes into the document's default option first, and PonerAlineacion then
    // changes only the alignment of that same option, so the wrap mode is kept.
    QTextOption sinCortes = texto->document()->defaultTextOption();
    sinCortes.setWrapMode(QTextOption::NoWrap);
    texto->document()->setDefaultTextOption(sinCortes);
    texto->setLineWrapMode(QTextEdit::WidgetWidth);
    texto->document()->setDocumentMargin(MARGEN_TEXTO_CABECERA);
    texto->setFont(inicial.fuente);
    PonerAlineacion(texto, inicial.alineacion);
    PonerFondo(texto, QPalette::Base, inicial.fondo);
    // The menu shown is the one CrearMenuTexto builds, which opens on customContextMenuRequested.
    texto->setContextMenuPolicy(Qt::CustomContextMenu);
}

TTextoCabecera TextoDe(const QTextEdit* texto) {
    // Reads back what PrepararTexto and the buttons set, namely the plain text, the font, the
    // horizontal alignment and the Base colour, in the order of TTextoCabecera's fields.
    return {texto->toPlainText(), texto->font(), AlineacionDe(texto), texto->palette().color(QPalette::Base)};
}

// Header fonts are held in pixels (sheet units); the font dialog speaks in points.
constexpr double PIXELES_POR_PUNTO = PPP_PLANTILLA / 72.0;

QFont EnPuntos(QFont fuente) {
    // Divides the stored pixel size by pixels per point. If PPP_PLANTILLA were 96, a 16-pixel font
    // would show as 12 points.
    fuente.setPointSizeF(fuente.pixelSize() / PIXELES_POR_PUNTO);
    return fuente;
}

// A font from the font dialog at the sheet's scale: 8 to 18 points, drawn
// without smoothing like the rest of the sheet.
QFont FuenteCabecera(QFont fuente) {
    // The size is clamped before the conversion, so a 30-point pick becomes 18 points. lround then
    // gives the nearest whole pixel: at 1.5 pixels a point, 18 points make 27 pixels.
    const double puntos = std::clamp(fuente.pointSizeF(), 8.0, 18.0);
    fuente.setPixelSize(static_cast<int>(std::lround(puntos * PIXELES_POR_PUNTO)));
    fuente.setStyleStrategy(QFont::NoAntialias);
    return fuente;
}

// Four lines of text aligned left, centred or right.
QIcon IconoAlineacion(Qt::Alignment alineacion) {
    // The icon is 16×16 and transparent. Each bar is 2 pixels high and the bars start 3 pixels
    // apart from y 2, so the four of them fill y 2 to 12.
    QPixmap icono(16, 16);
    icono.fill(Qt::transparent);
    QPainter p(&icono);
    const int largos[4] = {14, 9, 12, 7};
    for (int i = 0; i < 4; ++i) {
        const int l = largos[i];
        // Left bars start at x 1, right bars end at x 15 (x = 15 − l), and centred bars use
        // integer halving, so a 9-pixel bar starts at (16 − 9) / 2 = 3.
        const int x = alineacion == Qt::AlignLeft ? 1 : alineacion == Qt::AlignRight ? 15 - l : (16 - l) / 2;
        p.fillRect(x, 2 + 3 * i, l, 2, Qt::black);
    }
    return QIcon(icono);
}

QAction* Accion(QMenu* menu, const QString& nombre, const QString& texto, const QKeySequence& atajo = {}) {
    QAction* a = menu->addAction(texto);
    a->setObjectName(nombre);
    a->setShortcut(atajo);
    // WidgetShortcut makes a shortcut act only in the widget the action is added to, so the two
    // texts' identical Ctrl+C, Ctrl+V and other shortcuts do not clash.
    a->setShortcutContext(Qt::WidgetShortcut);
    return a;
}

// The chosen name, with the filter's extension appended when it lacks one.
QString RutaConExtension(const QString& elegida, bool jpeg) {
    const QByteArray nombre = QFile::encodeName(elegida);
    // The checks take the file-system encoding of the name. A name that EsFichJPG rejects gets
    // ".jpg" appended, so "hoja" under the JPEG filter is saved as "hoja.jpg".
    if (jpeg) return EsFichJPG(nombre.constData()) ? elegida : elegida + ".jpg";
    return EsFichBMP(nombre.constData()) ? elegida : elegida + ".bmp";
}

// JPEG at quality 100 with the colour at full resolution, so that printed lines
// stay sharp; or a 24-bit BMP. Both state PPP_PLANTILLA (the BMP header's
// default 3780 pixels a metre is 96 dpi) and go through a temporary file in the
// same folder and a rename: a failure leaves an earlier file of that name whole.
bool GuardarPlantilla(const QImage& plantilla, const QString& ruta, bool jpeg) {
    // Converting to 3 bytes a pixel gives both writers plain RGB rows. bytesPerLine is passed on
    // because QImage pads each row to 4 bytes, so a 101-pixel row holds 303 bytes of colour in a
    // 304-byte line.
    const QImage rgb = plantilla.convertToFormat(QImage::Format_RGB888);
    const QByteArray nombre = QFile::encodeName(ruta);
    const int bytesFila = static_cast<int>(rgb.bytesPerLine());
    if (jpeg)
        return EscribirJpeg(nombre.constData(), rgb.constBits(), rgb.width(), rgb.height(), bytesFila, 3, 100, true,
                            PPP_PLANTILLA);
    // CodificarBmp24 takes the height before the width. An empty vector means the encoding failed.
    const std::vector<unsigned char> fichero =
        CodificarBmp24(rgb.height(), rgb.width(), rgb.constBits(), bytesFila);
    // The atomic writer returns zero on success, so its result is negated.
    return !fichero.empty() && !EscribirFicheroAtomico(nombre.constData(), fichero.data(), fichero.size());
}

}  // namespace

// textoActual_ starts null. HacerActual(texto1) sets it later in the constructor, before any
// button can use it.
TcreaPlanF::TcreaPlanF(QWidget* parent) : QDialog(parent), textoActual_(nullptr) {
    setupUi(this);
    AjustarMarcos(this);
    FijarBorde(this, Iconos::Minimizar);
    PonerFondo(panel, QPalette::Window, Qt::white);
    // The three division lines are frames filled in black.
    for (QFrame* linea : {lin1, lin2, lin3}) PonerFondo(linea, QPalette::Window, Qt::black);

    // Texts and logos start from CabeceraInicial. The logos must be in logos_ before PintarLogo
    // draws them.
    const TCabecera inicial = CabeceraInicial();
    PrepararTexto(texto1, inicial.texto1);
    PrepararTexto(texto2, inicial.texto2);
    for (QTextEdit* texto : {texto1, texto2}) {
        // Both the edit and its viewport are filtered, because mouse presses reach the viewport
        // while focus changes reach the edit itself (see eventFilter).
        texto->installEventFilter(this);
        texto->viewport()->installEventFilter(this);
    }
    menuTexto1 = CrearMenuTexto(texto1, 1);
    menuTexto2 = CrearMenuTexto(texto2, 2);
    logos_[0] = inicial.logo1;
    logos_[1] = inicial.logo2;
    menuLogo1 = CrearMenuLogo(panel1, 1);
    menuLogo2 = CrearMenuLogo(panel2, 2);
    PintarLogo(0);
    PintarLogo(1);

    // Each button's id is its Qt::Alignment value. HacerActual can then find the button straight
    // from a text's alignment, and idClicked hands back the alignment to apply.
    alineacionBtns_ = new QButtonGroup(this);
    alineacionBtns_->setExclusive(true);
    const std::pair<QToolButton*, Qt::Alignment> botones[] = {
        {izqBtn, Qt::AlignLeft}, {cenBtn, Qt::AlignHCenter}, {derBtn, Qt::AlignRight}};
    for (const auto& [boton, alineacion] : botones) {
        boton->setIcon(IconoAlineacion(alineacion));
        alineacionBtns_->addButton(boton, static_cast<int>(alineacion));
    }
    connect(alineacionBtns_, &QButtonGroup::idClicked, this,
            [this](int id) {
                // Blocked, the button pressed gives its check back to the text's alignment.
                if (BloqueadaPorModal(this)) return HacerActual(textoActual_);
                PonerAlineacion(textoActual_, Qt::Alignment(id));
            });
    // This call must come after the group is built, because HacerActual checks one of its buttons.
    HacerActual(texto1);

    guardarImDialog = new QFileDialog(this, "Introduzca nombre de la plantilla, y seleccione la carpeta donde se guardará");
    guardarImDialog->setObjectName("guardarImDialog");
    // In save mode with AnyFile, a new name can be typed. The filter chosen here later decides
    // between JPEG and BMP.
    guardarImDialog->setAcceptMode(QFileDialog::AcceptSave);
    guardarImDialog->setFileMode(QFileDialog::AnyFile);
    guardarImDialog->setNameFilters({FILTRO_JPEG, FILTRO_BMP});
    abrirImDialog = new QFileDialog(this, "Abrir imagen");
    abrirImDialog->setObjectName("abrirImDialog");
    abrirImDialog->setFileMode(QFileDialog::ExistingFile);
    // The open dialog also lists icons. If LeerImagen returns a null image, AbrirLogo reports the
    // error and keeps the old logo.
    abrirImDialog->setNameFilters({QStringLiteral("Todos (*.jpg *.jpeg *.bmp *.ico)"), FILTRO_JPEG, FILTRO_BMP,
                                   QStringLiteral("Iconos (*.ico)")});

    connect(cabeceras, &QComboBox::currentIndexChanged, this, &TcreaPlanF::cabecerasChange);
    connect(lineasBtn, &QPushButton::clicked, this, &TcreaPlanF::lineasBtnClick);
    connect(fuenteBtn, &QPushButton::clicked, this, &TcreaPlanF::fuenteBtnClick);
    connect(colorBtn, &QPushButton::clicked, this, &TcreaPlanF::colorBtnClick);
    connect(Crea, &QPushButton::clicked, this, &TcreaPlanF::CreaClick);
    CerrarAlPulsar(Cance, this);
    connect(ayuda, &QPushButton::clicked, this, &TcreaPlanF::ayudaClick);
}

TcreaPlanF::TMenuTexto TcreaPlanF::CrearMenuTexto(QTextEdit* texto, int numero) {
    // The number is added to the object names so that the two menus' actions stay distinct.
    const QString n = QString::number(numero);
    TMenuTexto m;
    m.menu = new QMenu(this);
    m.menu->setObjectName("menuTexto" + n);
    m.cortar = Accion(m.menu, "cortar" + n, "Cor&tar", QKeySequence("Ctrl+X"));
    m.copiar = Accion(m.menu, "copiar" + n, "&Copiar", QKeySequence("Ctrl+C"));
    m.pegar = Accion(m.menu, "pegar" + n, "&Pegar", QKeySequence("Ctrl+V"));
    m.deshacer = Accion(m.menu, "deshacer" + n, "&Deshacer", QKeySequence("Ctrl+Z"));
    m.menu->addSeparator();
    m.selTodo = Accion(m.menu, "selTodo" + n, "Seleccionar todo", QKeySequence("Ctrl+E"));
    texto->addActions(m.menu->actions());  // the shortcuts work while the text has the focus
    connect(m.cortar, &QAction::triggered, texto, &QTextEdit::cut);
    connect(m.copiar, &QAction::triggered, texto, &QTextEdit::copy);
    connect(m.pegar, &QAction::triggered, texto, &QTextEdit::paste);
    connect(m.deshacer, &QAction::triggered, texto, &QTextEdit::undo);
    connect(m.selTodo, &QAction::triggered, texto, &QTextEdit::selectAll);
    // On each right-click the text becomes current, and Cut and Copy are enabled only while there
    // is a selection. Paste, Undo and Select all stay enabled.
    connect(texto, &QTextEdit::customContextMenuRequested, this, [this, texto, m](const QPoint& donde) {
        HacerActual(texto);
        const bool seleccion = texto->textCursor().hasSelection();
        m.cortar->setEnabled(seleccion);
        m.copiar->setEnabled(seleccion);
        // For a scroll area the position arrives in viewport coordinates, which is why the
        // viewport's mapToGlobal is used.
        m.menu->popup(texto->viewport()->mapToGlobal(donde));
    });
    return m;
}

TcreaPlanF::TMenuLogo TcreaPlanF::CrearMenuLogo(QWidget* panelLogo, int numero) {
    const QString n = QString::number(numero);
    // i is the 0-based index into logos_ that every action passes on, so numero 2 acts on
    // logos_[1].
    const int i = numero - 1;
    TMenuLogo m;
    m.menu = new QMenu(this);
    m.menu->setObjectName("menuLogo" + n);
    m.abrir = Accion(m.menu, "abrir" + n, "Abrir");
    m.color = Accion(m.menu, "color" + n, "Color");
    m.menu->addSeparator();
    m.aj = Accion(m.menu, "aj" + n, "Ajustado");
    m.desaj = Accion(m.menu, "desaj" + n, "Desajustado");
    // Ajustado starts checked. AjustarLogo keeps the two items exclusive, since they belong to no
    // action group.
    m.aj->setCheckable(true);
    m.aj->setChecked(true);
    m.desaj->setCheckable(true);
    connect(m.abrir, &QAction::triggered, this, [this, i] { AbrirLogo(i); });
    connect(m.color, &QAction::triggered, this, [this, i] { ColorLogo(i); });
    connect(m.aj, &QAction::triggered, this, [this, i] { AjustarLogo(i, true); });
    connect(m.desaj, &QAction::triggered, this, [this, i] { AjustarLogo(i, false); });
    panelLogo->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(panelLogo, &QWidget::customContextMenuRequested, this,
            [panelLogo, m](const QPoint& donde) { m.menu->popup(panelLogo->mapToGlobal(donde)); });
    return m;
}

TCabecera TcreaPlanF::CabeceraActual() const {
    TCabecera c;
    // The layout number is the combo index plus one, so the first entry is layout 1.
    c.tipo = cabeceras->currentIndex() + 1;
    c.texto1 = TextoDe(texto1);
    c.texto2 = TextoDe(texto2);
    c.logo1 = logos_[0];
    c.logo2 = logos_[1];
    c.lineas = lineas == 1;
    return c;
}

// ------------------------------------------------------------ showing

void TcreaPlanF::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // The labels, the layout, the current text and the lines are reset only when EsApertura
    // accepts the event. Other showings keep the window as it was.
    if (!EsApertura(e)) return;
    PonerCaptionsRespuestas();
    DisponerCabecera();
    HacerActual(texto1);
    VerOcultarLin();
}

// "Letras (a, b, c, ..., m, n, o)" and "Números (1, 2, 3, ..., 13, 14, 15)":
// the last three labels of the largest test.
void TcreaPlanF::PonerCaptionsRespuestas() {
    QStringList letras, numeros;
    for (int r = MAX_RESPUESTAS - 2; r <= MAX_RESPUESTAS; ++r) {
        // 96 + r maps answer r to its letter, so 1 becomes 'a' and 13 becomes 'm'.
        letras << QString(QChar(96 + r));
        numeros << QString::number(r);
    }
    resLet->setText("Letras (a, b, c, ..., " + letras.join(", ") + ")");
    resNum->setText("Números (1, 2, 3, ..., " + numeros.join(", ") + ")");
}

void TcreaPlanF::done(int resultado) {
    // Every way of closing passes through here, so the help and image windows close with the
    // dialog, each only when its pointer is set.
    if (ayudaF) ayudaF->close();
    if (imagenF) imagenF->close();
    QDialog::done(resultado);
}

void TcreaPlanF::ayudaClick() {
    if (BloqueadaPorModal(this)) return;
    ayudaF->Mostrar("aCCrearPlan.txt", this);
}

// ------------------------------------------------------------- header

void TcreaPlanF::DisponerCabecera() {
    const TRepartoCabecera r = RepartirCabecera(cabeceras->currentIndex() + 1, lineas == 1);
    texto1->setGeometry(r.texto1);
    // An empty texto2 rectangle means the layout has a single text. texto2 is then hidden and
    // keeps its old geometry.
    texto2->setVisible(!r.texto2.isEmpty());
    if (!r.texto2.isEmpty()) texto2->setGeometry(r.texto2);
    panel1->setGeometry(r.logo1Rect);
    panel1->setVisible(r.logo1);
    panel2->setGeometry(r.logo2Rect);
    panel2->setVisible(r.logo2);
    // The division-line button is disabled for the first layout (index 0).
    lineasBtn->setEnabled(cabeceras->currentIndex() > 0);
}

void TcreaPlanF::cabecerasChange() {
    DisponerCabecera();
    // When the new layout hides texto2, texto1 becomes current, so the buttons never act on a
    // hidden text.
    if (texto2->isHidden()) HacerActual(texto1);
    VerOcultarLin();
}

void TcreaPlanF::VerOcultarLin() {
    const TRepartoCabecera r = RepartirCabecera(cabeceras->currentIndex() + 1, lineas == 1);
    const std::pair<QFrame*, QRect> lineasPanel[] = {{lin1, r.lineaTextos}, {lin2, r.lineaLogo1}, {lin3, r.lineaLogo2}};
    for (const auto& [linea, donde] : lineasPanel) {
        // An empty rectangle hides its frame and leaves its old geometry untouched.
        if (!donde.isEmpty()) linea->setGeometry(donde);
        linea->setVisible(!donde.isEmpty());
    }
}

void TcreaPlanF::lineasBtnClick() {
    if (BloqueadaPorModal(this)) return;
    // lineas toggles between 1 and 0. The button's caption names what the next click will do.
    lineas = lineas == 1 ? 0 : 1;
    lineasBtn->setText(lineas == 1 ? "Ocultar líneas de división" : "Mostrar líneas de división");
    VerOcultarLin();
}

// A click (or the focus from the keyboard) on a header text makes it the one
// the alignment, font and colour buttons act on.
bool TcreaPlanF::eventFilter(QObject* objeto, QEvent* e) {
    for (QTextEdit* texto : {texto1, texto2}) {
        const bool clic = objeto == texto->viewport() && e->type() == QEvent::MouseButtonPress;
        const bool foco = objeto == texto && e->type() == QEvent::FocusIn;
        if (clic || foco) HacerActual(texto);
    }
    // The event is never consumed, so the edit still gets the click and the focus.
    return QDialog::eventFilter(objeto, e);
}

void TcreaPlanF::HacerActual(QTextEdit* texto) {
    textoActual_ = texto;
    // The button whose id equals the text's horizontal alignment is checked, so the group always
    // shows the current text's alignment.
    alineacionBtns_->button(static_cast<int>(AlineacionDe(texto)))->setChecked(true);
}

void TcreaPlanF::fuenteBtnClick() {
    if (BloqueadaPorModal(this)) return;
    // The font dialog works in points, and the chosen font goes back to pixels, clamped by
    // FuenteCabecera. A cancelled dialog returns no value and changes nothing.
    if (const std::optional<QFont> fuente = ElegirFuente(EnPuntos(textoActual_->font()), this))
        textoActual_->setFont(FuenteCabecera(*fuente));
}

void TcreaPlanF::colorBtnClick() {
    if (BloqueadaPorModal(this)) return;
    // The colour goes into the Base role, which TextoDe reads back for the drawing.
    if (const std::optional<QColor> color = ElegirColor(textoActual_->palette().color(QPalette::Base), this))
        PonerFondo(textoActual_, QPalette::Base, *color);
}

// -------------------------------------------------------------- logos

void TcreaPlanF::AbrirLogo(int i) {
    if (BloqueadaPorModal(this)) return;
    abrirImDialog->setDirectory(rutaGuardar);
    const QString ruta = ElegirFichero(abrirImDialog);
    // A cancelled pick gives an empty path and leaves the logo as it was.
    if (ruta.isEmpty()) return;
    const QImage imagen = LeerImagen(ruta);
    if (imagen.isNull()) {
        msj1linF->MostrarMsj("¡ No se pudo abrir el fichero de imagen !");
        return;
    }
    // Only the picture is replaced. The logo's background colour and fit stay as they were.
    logos_[i].imagen = imagen;
    PintarLogo(i);
}

void TcreaPlanF::ColorLogo(int i) {
    if (BloqueadaPorModal(this)) return;
    if (const std::optional<QColor> color = ElegirColor(logos_[i].fondo, this)) {
        logos_[i].fondo = *color;
        PintarLogo(i);
    }
}

void TcreaPlanF::AjustarLogo(int i, bool ajustado) {
    if (BloqueadaPorModal(this)) ajustado = logos_[i].ajustado;  // blocked, the items show the logo as it is
    // The two items are set to mirror each other, so exactly one of them stays checked.
    const TMenuLogo& m = i == 0 ? menuLogo1 : menuLogo2;
    m.aj->setChecked(ajustado);
    m.desaj->setChecked(!ajustado);
    logos_[i].ajustado = ajustado;
    PintarLogo(i);
}

// The panel shows the logo exactly as the sheet will carry it.
void TcreaPlanF::PintarLogo(int i) {
    (i == 0 ? im1 : im2)->setPixmap(QPixmap::fromImage(DibujarLogoCabecera(logos_[i])));
}

// ----------------------------------------------------------- creating

void TcreaPlanF::CreaClick() {
    if (BloqueadaPorModal(this)) return;
    int preguntas = 0, respuestas = 0;
    // If the two fields cannot be read, LeerTamTest returns false and CreaClick stops here.
    if (!LeerTamTest(Npregun->text(), Nrespues->text(), &preguntas, &respuestas)) return;
    const TDisenoPlantilla diseno{incluirdni->isChecked(), incluirnom->isChecked(), preguntas, respuestas,
                                  resLet->isChecked()};
    // The size is checked against the chosen blocks (DNI, name) before any file name is asked for.
    if (!ComprobarTamTest(preguntas, respuestas, diseno.incluirDni, diseno.incluirNombre)) {
        msj1linF->MostrarMsj("¡ Nº incorrecto de preguntas y/o respuestas !");
        return;
    }
    guardarImDialog->setDirectory(rutaGuardar);
    const QString elegida = ElegirFichero(guardarImDialog);
    if (elegida.isEmpty()) return;
    // The image window is closed before the file is written and is shown again only after a
    // successful save.
    imagenF->close();
    const bool jpeg = guardarImDialog->selectedNameFilter() != FILTRO_BMP;
    const QString ruta = RutaConExtension(elegida, jpeg);
    // PuedeReemplazar receives both the typed name and the name with its extension. If it returns
    // false, nothing is drawn or written.
    if (!PuedeReemplazar(elegida, ruta)) return;
    // The header is drawn from the panel's current state and then placed on the sheet together
    // with the blocks and the test size.
    const QImage plantilla = MontarPlantilla(DibujarCabecera(CabeceraActual()), diseno);
    if (!GuardarPlantilla(plantilla, ruta, jpeg)) {
        msj1linF->MostrarMsj("No se pudo guardar la plantilla");
        return;
    }
    imagenF->setWindowTitle(ruta);
    MostrarSinEsperar(imagenF, this);
    imagenF->PonerImagen(QPixmap::fromImage(plantilla));  // once shown, fitted to its laid-out size
    msj1linF->MostrarMsj("Plantilla creada en: \"" + ruta + "\"", this);  // the picture is active now
}
