#include "VentanasPrograma.h"

#include <memory>
#include <vector>

#include "B5_Principal.h"
#include "CAcercaDe.h"
#include "CAyuda.h"
#include "CBarraProg.h"
#include "CBusAuto.h"
#include "CConfig.h"
#include "CCrearPlan.h"
#include "CCrearTest.h"
#include "CDatCor.h"
#include "CDatNoCor.h"
#include "CDatPrev.h"
#include "CErRec.h"
#include "CErroresConf.h"
#include "CFormatoRes.h"
#include "CImagen.h"
#include "CInforme.h"
#include "CInformeFallidos.h"
#include "CInicio.h"
#include "CMasDatos.h"
#include "CMsj1Lin.h"
#include "CPosibleEr.h"
#include "CRenomSes.h"
#include "CResul.h"
#include "CSiONo.h"

namespace {

std::vector<std::unique_ptr<QWidget>> ventanas;

template <class T>
void Crear(T*& variable) {
    variable = new T;
    ventanas.emplace_back(variable);
}

}  // namespace

void CrearVentanas() {
    Crear(inicioF);
    Crear(ZELF);
    Crear(acercaDeF);
    Crear(ayudaF);
    Crear(barraProgF);
    Crear(busAutoF);
    Crear(configF);
    Crear(creaPlanF);
    Crear(creaTstF);
    Crear(datCorF);
    Crear(datNoCorF);
    Crear(datPrevF);
    Crear(erRecF);
    Crear(formatoResF);
    Crear(imagenF);
    Crear(informeF);
    Crear(masDatF);
    Crear(msj1linF);
    Crear(posibleErF);
    Crear(renomSesF);
    Crear(eConfigF);
    Crear(resulF);
    Crear(siOnoF);
    Crear(informeFallidosF);
}

// Windows go in the reverse order of their creation. A viewer shown beside
// another window belongs to it for Qt; it is freed first, so that each window is
// destroyed once, by its own entry.
void DestruirVentanas() {
    for (auto& v : ventanas) v->setParent(nullptr);
    while (!ventanas.empty()) ventanas.pop_back();
}

