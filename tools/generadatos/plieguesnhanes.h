#pragma once
// Coeficientes LMS de los pliegues tricipital y subescapular, estimados a
// partir de los microdatos de NHANES 1999-2006 con los pesos muestrales del
// examen. Devuelve las filas de mCoeficientesLMS (como valores SQL) y las
// líneas del informe de ajustes.

#include <QString>
#include <QStringList>

struct SalidaPliegues {
    QStringList filas;
    QString ajustes;
};

SalidaPliegues GeneraPlieguesNhanes(const QString& carpetaFuentes);
