/*
 * Asks for a test size, works out from the results window's records the figures of every test of
 * that size, and hands them to the graded or the ungraded statistics window, chosen by
 * tstCorregidos. A size that LeerTamTest rejects, or one that no test has, keeps this window open;
 * a message is shown when no test has the size. For graded tests the band counts, the mean and its
 * text go into the statistics window before the shared per-question figures. This window then
 * closes, and every close passes through done, which closes the help viewer too.
 */
#include "CDatPrev.h"

#include <QShowEvent>

#include "CAyuda.h"
#include "CDatCor.h"
#include "CDatNoCor.h"
#include "CMsj1Lin.h"
#include "CResul.h"
#include "Numeros.h"
#include "Ventana.h"
#include "registros.h"

TdatPrevF* datPrevF = nullptr;

namespace {

// The per-question figures and the size into a statistics window, shown again
// at once when it is already open.
void Entregar(TDatosPregunta* ventana, const TDatosTests& datos, int nPreg, int nResp, QLabel* nTst,
              QWidget* desde) {
    ventana->nPreg = nPreg;
    ventana->nResp = nResp;
    // The whole modaPreg and frecPreg arrays are copied, not just nPreg entries, so the window's
    // arrays must be at least as long as those in datos.
    std::copy(datos.modaPreg.begin(), datos.modaPreg.end(), ventana->modaPreg.begin());
    std::copy(datos.frecPreg.begin(), datos.frecPreg.end(), ventana->frecPreg.begin());
    nTst->setText("Hay " + QString::number(datos.nTests) + " test/s con este tamaño");
    // Only a window that is already open is redrawn here with the new figures.
    if (ventana->isVisible()) ventana->Presentar();
    MostrarSinEsperar(ventana, desde);
}

}  // namespace

TdatPrevF::TdatPrevF(QWidget* parent) : QDialog(parent) {
    setupUi(this);
    FijarBorde(this, Iconos::Minimizar);
    connect(acepta, &QPushButton::clicked, this, &TdatPrevF::aceptaClick);
    connect(cancela, &QPushButton::clicked, this, &QDialog::close);
    connect(ayuda, &QPushButton::clicked, this, &TdatPrevF::ayudaClick);
}

void TdatPrevF::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Caption and focus are set only when EsApertura reports an opening.
    if (!EsApertura(e)) return;
    setWindowTitle(tstCorregidos == 1 ? "Datos de los tests corregidos" : "Datos de los tests no corregidos");
    npreg->setFocus();
}

void TdatPrevF::aceptaClick() {
    if (BloqueadaPorModal(this)) return;
    int nPreg = 0, nResp = 0;
    if (!LeerTamTest(npreg->text(), nresp->text(), &nPreg, &nResp)) return;
    // tstCorregidos == 1 selects graded records; any other value counts as not graded.
    const TDatosTests datos = CalcularDatos(resulF->registros, tstCorregidos == 1, nPreg, nResp);
    if (datos.nTests == 0) {
        msj1linF->MostrarMsj("¡ No hay ningún test que tenga el tamaño especificado !");
        return;
    }
    // The statistics window is shown from this window's parent when there is one, otherwise from
    // this window itself.
    QWidget* desde = parentWidget() ? parentWidget() : this;
    if (tstCorregidos == 1) {
        datCorF->nSus->setText(QString::number(datos.bandas[Suspenso]));
        datCorF->nApr->setText(QString::number(datos.bandas[Aprobado]));
        datCorF->nNot->setText(QString::number(datos.bandas[Notable]));
        datCorF->nSob->setText(QString::number(datos.bandas[Sobresaliente]));
        datCorF->nMH->setText(QString::number(datos.bandas[MatHonor]));
        datCorF->notaMedia = datos.media;
        datCorF->notaMed->setText(TextoDecimal(datos.media, 15));
        Entregar(datCorF, datos, nPreg, nResp, datCorF->nTst, desde);
    } else {
        Entregar(datNoCorF, datos, nPreg, nResp, datNoCorF->nTst, desde);
    }
    // Reached only after a statistics window has its figures; every early return keeps this window
    // open so another size can be tried.
    close();
}

void TdatPrevF::ayudaClick() { ayudaF->Mostrar("aCDatPrev.txt", this); }

void TdatPrevF::done(int resultado) {
    ayudaF->close();
    QDialog::done(resultado);
}
