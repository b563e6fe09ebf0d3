// The windows the results window works with, created and freed for a test program.
#pragma once

#include <QWidget>
#include <initializer_list>

#include "CAyuda.h"
#include "CBusAuto.h"
#include "CConfig.h"
#include "CCrearTest.h"
#include "CDatCor.h"
#include "CDatNoCor.h"
#include "CDatPrev.h"
#include "CErRec.h"
#include "CFormatoRes.h"
#include "CImagen.h"
#include "CMasDatos.h"
#include "CMsj1Lin.h"
#include "CPosibleEr.h"
#include "CResul.h"
#include "CSiONo.h"

inline void CrearVentanasResultados() {
    msj1linF = new Tmsj1linF;
    siOnoF = new TsiOnoF;
    configF = new TconfigF;
    creaTstF = new TcreaTstF;
    formatoResF = new TformatoResF;
    imagenF = new TimagenF;
    busAutoF = new TbusAutoF;
    datPrevF = new TdatPrevF;
    datCorF = new TdatCorF;
    datNoCorF = new TdatNoCorF;
    erRecF = new TerRecF;
    posibleErF = new TposibleErF;
    masDatF = new TmasDatF;
    ayudaF = new TayudaF;
    resulF = new TresulF;
}

// Viewers shown beside the results window belong to it for Qt: detached first.
inline void DestruirVentanasResultados() {
    const std::initializer_list<QWidget*> ventanas{resulF,  ayudaF,   masDatF,  posibleErF,  erRecF,
                                                   datNoCorF, datCorF, datPrevF, busAutoF,    imagenF,
                                                   formatoResF, creaTstF, configF, siOnoF, msj1linF};
    for (QWidget* w : ventanas) w->setParent(nullptr);
    for (QWidget* w : ventanas) delete w;
}
