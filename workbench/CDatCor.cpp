#include "CDatCor.h"

#include "Ventana.h"
#include "registros.h"

TdatCorF* datCorF = nullptr;

TdatCorF::TdatCorF(QWidget* parent) : TDatosPregunta("aCDatCor.txt", parent) {
    setupUi(this);
    AjustarMarcos(this);
    Preparar({_npreg, _nresp, pre, preMov, datPregG, modaL, moda, frecModaL, frecModa, cierra, ayuda});
}

// The word comes from the mean itself, not from its rounded text.
void TdatCorF::Presentar() {
    TDatosPregunta::Presentar();
    static const char* const palabras[] = {"(SUSPENSO)", "(APROBADO)", "(NOTABLE)", "(SOBRESALIENTE)",
                                           "(MAT. HONOR)", ""};
    notaLit->setText(palabras[BandaNota(notaMedia)]);
}
