// sin_zel.h — the setup programs refuse to work while a program named ZEL runs;
// on a shared machine another test's ZEL may be running for a moment, so the
// window tests wait (at most a minute) until none is before they start one.
#pragma once

#include <QTest>

#include "Accesoreg.h"

inline bool SinZelEnMarcha() {
    return QTest::qWaitFor([] { return !ExisteProceso("ZEL", false); }, 60000);
}
